// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.media;

import com.toyshelf.standin.Device;

public class AudioManager {
    public interface OnAudioFocusChangeListener { void onAudioFocusChange(int focusChange); }
    public static final int STREAM_MUSIC = 3;
    public static final int AUDIOFOCUS_GAIN = 1;
    public static final int AUDIOFOCUS_LOSS = -1;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT = -2;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK = -3;
    public static final int AUDIOFOCUS_REQUEST_FAILED = 0;
    public static final int AUDIOFOCUS_REQUEST_GRANTED = 1;

    public int requestAudioFocus(AudioFocusRequest request) {
        if (android.os.Build.VERSION.SDK_INT < 26) throw new NoSuchMethodError("needs API level 26");
        Device.focus.add("request " + request.getAudioAttributes().usage + " " + request.getFocusGain());
        Device.focusListener = request.listener();
        return Device.focusGranted ? AUDIOFOCUS_REQUEST_GRANTED : AUDIOFOCUS_REQUEST_FAILED;
    }
    public int abandonAudioFocusRequest(AudioFocusRequest request) {
        if (android.os.Build.VERSION.SDK_INT < 26) throw new NoSuchMethodError("needs API level 26");
        Device.focus.add("abandon");
        Device.focusListener = null;
        return AUDIOFOCUS_REQUEST_GRANTED;
    }
    /** @deprecated Android deprecated it at API level 26 for AudioFocusRequest. */
    @Deprecated
    public int requestAudioFocus(OnAudioFocusChangeListener l, int streamType, int durationHint) {
        Device.focus.add("legacy request stream " + streamType + " " + durationHint);
        Device.focusListener = l;
        return Device.focusGranted ? AUDIOFOCUS_REQUEST_GRANTED : AUDIOFOCUS_REQUEST_FAILED;
    }
    /** @deprecated Android deprecated it at API level 26 for AudioFocusRequest. */
    @Deprecated
    public int abandonAudioFocus(OnAudioFocusChangeListener l) {
        Device.focus.add("legacy abandon");
        Device.focusListener = null;
        return AUDIOFOCUS_REQUEST_GRANTED;
    }
}
