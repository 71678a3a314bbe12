// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package android.os;
public abstract class Vibrator {
    public abstract boolean hasVibrator();
    public void vibrate(VibrationEffect vibe) {}
    @Deprecated
    public void vibrate(long milliseconds) {}
}
