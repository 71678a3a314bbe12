// The game's activity: SDL's own, which loads libSDL2.so and libmain.so and runs the game.
package com.toyshelf.game;

import android.os.Bundle;
import com.toyshelf.host.AudioFocus;
import com.toyshelf.host.Host;
import com.toyshelf.host.SystemInsets;
import org.libsdl.app.SDLActivity;

public class ToyshelfActivity extends SDLActivity {
    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        Host.attach(this);
        SystemInsets.watch(this);
        AudioFocus.attach(this);
    }

    // SDL's own listener of the bars' visibility, which hides them again in fullscreen.
    @Override
    public void onSystemUiVisibilityChange(int visibility) {
        super.onSystemUiVisibilityChange(visibility);
        SystemInsets.visibilityChanged(this);
    }

    @Override
    protected void onResume() {
        super.onResume();
        AudioFocus.request(this);
    }

    @Override
    protected void onPause() {
        AudioFocus.abandon(this);
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        Host.detach(this);
        super.onDestroy();
    }
}
