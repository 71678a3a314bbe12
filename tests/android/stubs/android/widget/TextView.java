// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package android.widget;
public class TextView extends android.view.View {
    public TextView(android.content.Context context) { super(context); }
    public final void setText(int resid) {}
    public void setGravity(int gravity) {}
    public void setTextColor(int color) {}
}
