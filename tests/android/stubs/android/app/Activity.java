// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.app;

import android.view.View;
import android.view.ViewGroup;
import android.view.Window;
import android.widget.FrameLayout;
import com.toyshelf.standin.Device;

public class Activity extends android.content.Context {
    private boolean finishing;
    private final Window window = new Window(this);
    private final FrameLayout content = new FrameLayout(this);

    protected void onCreate(android.os.Bundle savedInstanceState) {}
    protected void onDestroy() {}
    protected void onResume() {}
    protected void onPause() {}
    public final void setVolumeControlStream(int streamType) { Device.volumeStream = streamType; }
    public final void runOnUiThread(Runnable action) { Device.uiQueue.add(action); }
    public boolean isFinishing() { return finishing; }
    public void finish() { finishing = true; }
    public Window getWindow() { return window; }
    public void addContentView(View view, ViewGroup.LayoutParams params) { content.addView(view, params); }
    /** Not Android's: the views laid over the game, for tests. */
    public FrameLayout standinContent() { return content; }
}
