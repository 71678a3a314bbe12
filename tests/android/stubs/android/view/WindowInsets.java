// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.view;

import android.graphics.Insets;

public final class WindowInsets {
    public static final class Type {
        private Type() {}
        public static int systemBars() { return 1; }
        public static int displayCutout() { return 2; }
        public static int mandatorySystemGestures() { return 4; }
    }

    private final Insets systemWindow;
    private final Insets visibleBars;
    private final DisplayCutout cutout;
    private final Insets gestures;

    /**
     * Not Android's constructor: the insets a test hands the window. `systemWindow` is what the
     * deprecated getters read (the stable insets under LAYOUT_STABLE, hidden bars included),
     * `visibleBars` what getInsets(systemBars()) reads (only bars that show).
     */
    public WindowInsets(Insets systemWindow, Insets visibleBars, DisplayCutout cutout, Insets gestures) {
        this.systemWindow = systemWindow;
        this.visibleBars = visibleBars;
        this.cutout = cutout;
        this.gestures = gestures != null ? gestures : Insets.NONE;
    }
    /** @deprecated Android deprecated these at API level 30 for getInsets(int). */
    @Deprecated
    public int getSystemWindowInsetLeft() { return systemWindow.left; }
    /** @deprecated Android deprecated these at API level 30 for getInsets(int). */
    @Deprecated
    public int getSystemWindowInsetTop() { return systemWindow.top; }
    /** @deprecated Android deprecated these at API level 30 for getInsets(int). */
    @Deprecated
    public int getSystemWindowInsetRight() { return systemWindow.right; }
    /** @deprecated Android deprecated these at API level 30 for getInsets(int). */
    @Deprecated
    public int getSystemWindowInsetBottom() { return systemWindow.bottom; }
    public DisplayCutout getDisplayCutout() { return cutout; }
    /** @deprecated Android deprecated it at API level 30 for getInsets(int). */
    @Deprecated
    public Insets getMandatorySystemGestureInsets() { return gestures; }
    public Insets getInsets(int typeMask) {
        if (android.os.Build.VERSION.SDK_INT < 30) throw new NoSuchMethodError("getInsets needs API level 30");
        if (typeMask == Type.systemBars()) return visibleBars;
        if (typeMask == Type.mandatorySystemGestures()) return gestures;
        if (typeMask == Type.displayCutout() && cutout != null) {
            return Insets.of(cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(), cutout.getSafeInsetRight(),
                    cutout.getSafeInsetBottom());
        }
        return Insets.NONE;
    }
}
