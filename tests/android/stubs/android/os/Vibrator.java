// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.os;

import com.toyshelf.standin.Device;

public class Vibrator {
    public boolean hasVibrator() { return Device.hasVibrator; }
    public void vibrate(VibrationEffect vibe) { Device.vibrations.add("effect " + vibe); }
    /** @deprecated Android deprecated it at API level 26. */
    @Deprecated
    public void vibrate(long milliseconds) { Device.vibrations.add("legacy " + milliseconds); }
}
