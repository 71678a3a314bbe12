// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package org.libsdl.app;
// SDL's activity; its real source comes from SDL's own tree.
@SuppressWarnings("deprecation")
public class SDLActivity extends android.app.Activity implements android.view.View.OnSystemUiVisibilityChangeListener {
    @Override
    public void onSystemUiVisibilityChange(int visibility) {}
}
