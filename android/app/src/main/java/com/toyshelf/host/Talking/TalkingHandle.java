// Analytics events, to the system log until an analytics service is chosen.
package com.toyshelf.host.Talking;

import android.util.Log;

public final class TalkingHandle {
    private static final String TAG = "toyshelf-analytics";

    private TalkingHandle() {}

    public static void OnEvent(String text) { Log.i(TAG, text == null ? "" : text); }
}
