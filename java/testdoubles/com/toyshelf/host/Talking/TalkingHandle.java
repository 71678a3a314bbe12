// Test double of the host's analytics class.
package com.toyshelf.host.Talking;

import com.toyshelf.host.Testing.Recorder;

public final class TalkingHandle {
    private TalkingHandle() {}

    public static void OnEvent(String text) { Recorder.record("Talking.TalkingHandle", "OnEvent", text); }
}
