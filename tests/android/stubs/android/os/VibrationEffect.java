// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.os;

public abstract class VibrationEffect {
    public static final int DEFAULT_AMPLITUDE = -1;

    public static VibrationEffect createOneShot(final long milliseconds, final int amplitude) {
        if (milliseconds <= 0) throw new IllegalArgumentException("Timing must be greater than zero");
        return new VibrationEffect() {
            @Override
            public String toString() { return "oneShot " + milliseconds + " ms, amplitude " + amplitude; }
        };
    }
}
