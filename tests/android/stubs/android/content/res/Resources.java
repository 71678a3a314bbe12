// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package android.content.res;
public class Resources {
    public android.util.DisplayMetrics getDisplayMetrics() { return null; }
}
