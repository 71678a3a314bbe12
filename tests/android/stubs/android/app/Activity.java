// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package android.app;
public class Activity extends android.content.Context {
    protected void onCreate(android.os.Bundle savedInstanceState) {}
    protected void onDestroy() {}
    public final void runOnUiThread(Runnable action) {}
    public boolean isFinishing() { return false; }
    public void addContentView(android.view.View view, android.view.ViewGroup.LayoutParams params) {}
}
