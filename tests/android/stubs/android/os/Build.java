// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.os;

public class Build {
    public static class VERSION {
        // Final on a device; settable here so tests can play other API levels.
        public static int SDK_INT = 34;
    }
}
