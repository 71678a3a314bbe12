// Test double of the host's vibration class.
package com.toyshelf.host.Vibrate;

import com.toyshelf.host.Testing.Recorder;

public final class Vibrate {
    private Vibrate() {}

    public static void Play(long time) { Recorder.record("Vibrate.Vibrate", "Play", time); }
}
