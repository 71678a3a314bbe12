// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.widget;

import com.toyshelf.standin.Device;

public class Toast {
    public static final int LENGTH_SHORT = 0;
    private final CharSequence text;
    private Toast(CharSequence text) { this.text = text; }
    public static Toast makeText(android.content.Context context, CharSequence text, int duration) { return new Toast(text); }
    public void show() { Device.toasts.add(String.valueOf(text)); }
}
