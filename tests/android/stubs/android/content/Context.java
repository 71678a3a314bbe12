// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package android.content;
public abstract class Context {
    public static final String VIBRATOR_SERVICE = "vibrator";
    public Object getSystemService(String name) { return null; }
    public android.content.pm.PackageManager getPackageManager() { return null; }
    public void startActivity(Intent intent) {}
    public android.content.res.Resources getResources() { return null; }
}
