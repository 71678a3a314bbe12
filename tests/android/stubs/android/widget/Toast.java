// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package android.widget;
public class Toast {
    public static final int LENGTH_SHORT = 0;
    public static Toast makeText(android.content.Context context, CharSequence text, int duration) { return null; }
    public void show() {}
}
