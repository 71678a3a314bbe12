// The game's listener for the audio focus; the game implements it through the bridge. False
// while another app (a call, someone else's music) holds the sound, true once it is ours again.
package com.toyshelf.host;

public interface IAudioFocusListener {
    void AudioFocusChanged(boolean hasFocus);
}
