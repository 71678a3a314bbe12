// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.media;

public final class AudioFocusRequest {
    private final int gain;
    private final AudioAttributes attributes;
    private final AudioManager.OnAudioFocusChangeListener listener;

    private AudioFocusRequest(Builder b) {
        gain = b.gain;
        attributes = b.attributes;
        listener = b.listener;
    }
    public int getFocusGain() { return gain; }
    public AudioAttributes getAudioAttributes() { return attributes; }
    /** Not Android's: the listener the request was built with. */
    AudioManager.OnAudioFocusChangeListener listener() { return listener; }

    public static final class Builder {
        private final int gain;
        private AudioAttributes attributes = new AudioAttributes.Builder().build();
        private AudioManager.OnAudioFocusChangeListener listener;
        public Builder(int focusGain) { gain = focusGain; }
        public Builder setAudioAttributes(AudioAttributes a) {
            attributes = a;
            return this;
        }
        public Builder setOnAudioFocusChangeListener(AudioManager.OnAudioFocusChangeListener l) {
            listener = l;
            return this;
        }
        public AudioFocusRequest build() {
            if (listener == null) throw new IllegalStateException("no listener");
            return new AudioFocusRequest(this);
        }
    }
}
