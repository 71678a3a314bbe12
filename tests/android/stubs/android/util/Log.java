// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.util;

import com.toyshelf.standin.Device;

public final class Log {
    private Log() {}
    public static int i(String tag, String msg) { Device.log.add("I " + tag + ": " + msg); return 0; }
    public static int w(String tag, String msg) { Device.log.add("W " + tag + ": " + msg); return 0; }
}
