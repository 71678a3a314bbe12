// The audio focus through the activity's life and other apps' sound, at the API levels it
// branches on: the game hears when its sound should rest and when it may play again.
package com.toyshelf.hosttest;

import android.app.Activity;
import android.media.AudioManager;
import com.toyshelf.host.AudioFocus;
import com.toyshelf.host.IAudioFocusListener;
import com.toyshelf.standin.Device;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

public final class AudioFocusTest {
    static final class Game implements IAudioFocusListener {
        final List<Boolean> heard = new ArrayList<Boolean>();
        @Override
        public void AudioFocusChanged(boolean hasFocus) { heard.add(hasFocus); }
    }

    // Starts with the focus held and a fresh listener, whatever the last case left.
    private static Game resumed(Activity a) {
        AudioFocus.attach(a);
        AudioFocus.request(a);
        Game game = new Game();
        AudioFocus.SetListener(game);
        return game;
    }

    private static void lifeCase(Check c, final int sdk, final String request, final String abandon) {
        c.run("focus through calls, music and the background at API level " + sdk, new Check.Case() {
            @Override
            public void run(Activity a) {
                android.os.Build.VERSION.SDK_INT = sdk;
                Game game = resumed(a);
                Check.equal(AudioManager.STREAM_MUSIC, Device.volumeStream, "stream of the volume keys");
                Check.check(Device.focusListener != null, "a request holds the focus");
                Device.focusListener.onAudioFocusChange(AudioManager.AUDIOFOCUS_LOSS_TRANSIENT);  // a call
                Device.focusListener.onAudioFocusChange(AudioManager.AUDIOFOCUS_GAIN);
                Device.focusListener.onAudioFocusChange(AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK);
                Device.focusListener.onAudioFocusChange(AudioManager.AUDIOFOCUS_LOSS);  // another app's music
                AudioFocus.abandon(a);
                AudioFocus.request(a);  // back in the foreground
                Check.equal(Arrays.asList(true, false, true, false, true), game.heard, "heard");
                Check.equal(Arrays.asList(request, abandon, request), Device.focus, "requests");
            }
        });
    }

    public static void main(String[] args) {
        Check c = new Check();
        lifeCase(c, 26, "request " + 14 + " " + AudioManager.AUDIOFOCUS_GAIN, "abandon");
        lifeCase(c, 21, "legacy request stream 3 " + AudioManager.AUDIOFOCUS_GAIN, "legacy abandon");
        c.run("a refused request keeps the game quiet until the focus comes", new Check.Case() {
            @Override
            public void run(Activity a) {
                Game game = resumed(a);
                AudioFocus.abandon(a);
                Device.focusGranted = false;  // resumed during a call
                AudioFocus.request(a);
                Device.focusListener.onAudioFocusChange(AudioManager.AUDIOFOCUS_GAIN);
                Check.equal(Arrays.asList(true, false, true), game.heard, "heard");
            }
        });
        c.run("a failing listener does not stop the host", new Check.Case() {
            @Override
            public void run(Activity a) {
                resumed(a);
                AudioFocus.SetListener(new IAudioFocusListener() {
                    @Override
                    public void AudioFocusChanged(boolean hasFocus) { throw new IllegalStateException("game gone"); }
                });
                Device.focusListener.onAudioFocusChange(AudioManager.AUDIOFOCUS_LOSS);
                AudioFocus.SetListener(null);
                AudioFocus.request(a);
            }
        });
        System.exit(c.finish());
    }
}
