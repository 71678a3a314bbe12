// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package android.os;
public class Build {
    public static class VERSION {
        public static final int SDK_INT = 0;
    }
}
