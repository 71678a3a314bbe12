// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package android.os;
public abstract class VibrationEffect {
    public static final int DEFAULT_AMPLITUDE = -1;
    public static VibrationEffect createOneShot(long milliseconds, int amplitude) { return null; }
}
