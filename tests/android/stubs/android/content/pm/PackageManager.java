// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package android.content.pm;
public abstract class PackageManager {
    public abstract android.content.Intent getLaunchIntentForPackage(String packageName);
}
