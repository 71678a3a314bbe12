// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.view;

public final class WindowInsets {
    private final int left, top, right, bottom;
    private final DisplayCutout cutout;
    private final android.graphics.Insets gestures;

    /** Not Android's constructor: the insets a test hands the window. */
    public WindowInsets(int left, int top, int right, int bottom, DisplayCutout cutout, android.graphics.Insets gestures) {
        this.left = left;
        this.top = top;
        this.right = right;
        this.bottom = bottom;
        this.cutout = cutout;
        this.gestures = gestures;
    }
    /** @deprecated Android deprecated these at API level 30 for getInsets(int). */
    @Deprecated
    public int getSystemWindowInsetLeft() { return left; }
    /** @deprecated Android deprecated these at API level 30 for getInsets(int). */
    @Deprecated
    public int getSystemWindowInsetTop() { return top; }
    /** @deprecated Android deprecated these at API level 30 for getInsets(int). */
    @Deprecated
    public int getSystemWindowInsetRight() { return right; }
    /** @deprecated Android deprecated these at API level 30 for getInsets(int). */
    @Deprecated
    public int getSystemWindowInsetBottom() { return bottom; }
    public DisplayCutout getDisplayCutout() { return cutout; }
    /** @deprecated Android deprecated it at API level 30 for getInsets(int). */
    @Deprecated
    public android.graphics.Insets getMandatorySystemGestureInsets() {
        return gestures != null ? gestures : android.graphics.Insets.NONE;
    }
}
