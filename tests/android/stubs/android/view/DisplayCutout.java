// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.view;

public final class DisplayCutout {
    private final int left, top, right, bottom;
    public DisplayCutout(android.graphics.Insets safeInsets, java.util.List<android.graphics.Rect> boundingRects) {
        left = safeInsets.left;
        top = safeInsets.top;
        right = safeInsets.right;
        bottom = safeInsets.bottom;
    }
    public int getSafeInsetLeft() { return left; }
    public int getSafeInsetTop() { return top; }
    public int getSafeInsetRight() { return right; }
    public int getSafeInsetBottom() { return bottom; }
}
