// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package android.net;
public abstract class Uri {
    public static Uri parse(String uriString) { return null; }
    public static String encode(String s) { return s; }
}
