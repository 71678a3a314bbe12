// The audio focus: the game asks for it while in the foreground and gives it up in the
// background; other apps' calls and music take it, and the game's listener hears when its sound
// should rest and when it may play again. The volume keys work on the music stream.
package com.toyshelf.host;

import android.app.Activity;
import android.content.Context;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.os.Build;
import android.util.Log;

public final class AudioFocus {
    private AudioFocus() {}

    private static IAudioFocusListener listener;
    private static boolean hasFocus = true;
    private static Object request;  // the API 26 AudioFocusRequest while one is held

    private static final AudioManager.OnAudioFocusChangeListener changes = new AudioManager.OnAudioFocusChangeListener() {
        @Override
        public void onAudioFocusChange(int change) {
            if (change == AudioManager.AUDIOFOCUS_GAIN) {
                tell(true);
            } else if (change == AudioManager.AUDIOFOCUS_LOSS || change == AudioManager.AUDIOFOCUS_LOSS_TRANSIENT) {
                tell(false);
            }
            // AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK: a short sound of another app's over ours, which
            // the system ducks from API level 26 on; the game plays on.
        }
    };

    /** From the activity's onCreate: the volume keys change the game's sound, not the ringer. */
    public static void attach(Activity a) { a.setVolumeControlStream(AudioManager.STREAM_MUSIC); }

    /** From the activity's onResume. */
    @SuppressWarnings("deprecation")
    public static void request(Activity a) {
        AudioManager audio = audioOf(a);
        if (audio == null) return;
        int result;
        if (Build.VERSION.SDK_INT >= 26) {
            AudioFocusRequest r = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                    .setAudioAttributes(new AudioAttributes.Builder()
                            .setUsage(AudioAttributes.USAGE_GAME)
                            .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                            .build())
                    .setOnAudioFocusChangeListener(changes)
                    .build();
            request = r;
            result = audio.requestAudioFocus(r);
        } else {
            result = audio.requestAudioFocus(changes, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
        }
        // Refused during a call: the game stays quiet until the focus comes.
        tell(result == AudioManager.AUDIOFOCUS_REQUEST_GRANTED);
    }

    /** From the activity's onPause: the app in the background leaves the sound to others. */
    @SuppressWarnings("deprecation")
    public static void abandon(Activity a) {
        AudioManager audio = audioOf(a);
        if (audio == null) return;
        if (Build.VERSION.SDK_INT >= 26) {
            if (request != null) audio.abandonAudioFocusRequest((AudioFocusRequest) request);
            request = null;
        } else {
            audio.abandonAudioFocus(changes);
        }
    }

    /** Called by the game: `l` hears the focus now and every change after. */
    public static void SetListener(IAudioFocusListener l) {
        boolean now;
        synchronized (AudioFocus.class) {
            listener = l;
            now = hasFocus;
        }
        if (l != null) call(l, now);
    }

    private static void tell(boolean focus) {
        IAudioFocusListener l;
        synchronized (AudioFocus.class) {
            if (focus == hasFocus) return;
            hasFocus = focus;
            l = listener;
        }
        if (l != null) call(l, focus);
    }

    private static void call(IAudioFocusListener l, boolean focus) {
        try {
            l.AudioFocusChanged(focus);
        } catch (RuntimeException e) {
            Log.w(Host.TAG, "the audio focus listener failed: " + e);
        }
    }

    private static AudioManager audioOf(Activity a) {
        Object service = a.getSystemService(Context.AUDIO_SERVICE);
        return service instanceof AudioManager ? (AudioManager) service : null;
    }
}
