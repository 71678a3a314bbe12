// The activity the host layer shows its dialogs on, and a way onto its UI thread. The game calls
// the host from its own thread; Android's views may only be touched from the UI thread.
package com.toyshelf.host;

import android.app.Activity;
import android.util.Log;

public final class Host {
    public static final String TAG = "toyshelf";

    private static Activity activity;

    private Host() {}

    public static synchronized void attach(Activity a) { activity = a; }

    public static synchronized void detach(Activity a) {
        if (activity == a) activity = null;
    }

    /** The running activity, or null while there is none (before start, after the app ends). */
    public static synchronized Activity activity() { return activity; }

    /** Runs `r` on the UI thread; false, and nothing run, when there is no activity. */
    public static boolean onUiThread(Runnable r) {
        Activity a = activity();
        if (a == null || a.isFinishing()) {
            Log.w(TAG, "no activity for the host layer");
            return false;
        }
        a.runOnUiThread(r);
        return true;
    }
}
