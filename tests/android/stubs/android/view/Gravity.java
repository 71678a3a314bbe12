// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.view;
public class Gravity {
    public static final int CENTER_HORIZONTAL = 0x01;
    public static final int BOTTOM = 0x50;
    public static final int CENTER = 0x11;
}
