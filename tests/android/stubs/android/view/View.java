// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.view;

public class View {
    public interface OnClickListener { void onClick(View v); }
    public interface OnApplyWindowInsetsListener { WindowInsets onApplyWindowInsets(View v, WindowInsets insets); }
    /** @deprecated Android deprecated it at API level 30 for WindowInsets. */
    @Deprecated
    public interface OnSystemUiVisibilityChangeListener { void onSystemUiVisibilityChange(int visibility); }
    /** @deprecated Android deprecated these at API level 30 for WindowInsetsController. */
    @Deprecated
    public static final int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 0x2;
    /** @deprecated Android deprecated these at API level 30 for WindowInsetsController. */
    @Deprecated
    public static final int SYSTEM_UI_FLAG_FULLSCREEN = 0x4;
    /** @deprecated Android deprecated these at API level 30 for WindowInsetsController. */
    @Deprecated
    public static final int SYSTEM_UI_FLAG_LAYOUT_STABLE = 0x100;

    ViewParent parent;
    private ViewGroup.LayoutParams params;
    private OnClickListener click;
    private OnApplyWindowInsetsListener insetsListener;
    private int uiVisibility;

    public View(android.content.Context context) {}
    public final ViewParent getParent() { return parent; }
    public void setBackgroundColor(int color) {}
    public ViewGroup.LayoutParams getLayoutParams() { return params; }
    public void setLayoutParams(ViewGroup.LayoutParams params) { this.params = params; }
    public void setOnClickListener(OnClickListener l) { click = l; }
    public boolean performClick() {
        if (click == null) return false;
        click.onClick(this);
        return true;
    }
    public void setOnApplyWindowInsetsListener(OnApplyWindowInsetsListener l) { insetsListener = l; }
    public WindowInsets onApplyWindowInsets(WindowInsets insets) { return insets; }
    public WindowInsets dispatchApplyWindowInsets(WindowInsets insets) {
        return insetsListener != null ? insetsListener.onApplyWindowInsets(this, insets) : onApplyWindowInsets(insets);
    }
    public void requestApplyInsets() {}
    /** @deprecated Android deprecated it at API level 30. */
    @Deprecated
    public int getSystemUiVisibility() { return uiVisibility; }
    /** @deprecated Android deprecated it at API level 30. */
    @Deprecated
    public void setSystemUiVisibility(int visibility) { uiVisibility = visibility; }
}
