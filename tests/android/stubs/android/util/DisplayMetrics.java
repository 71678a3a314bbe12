// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.util;

public class DisplayMetrics {
    public float density;
    public int widthPixels;
    public int heightPixels;
}
