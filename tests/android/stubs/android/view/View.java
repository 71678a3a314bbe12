// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package android.view;
public class View {
    public View(android.content.Context context) {}
    public final ViewParent getParent() { return null; }
    public void setBackgroundColor(int color) {}
}
