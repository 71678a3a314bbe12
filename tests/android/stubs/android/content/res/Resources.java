// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.content.res;

import android.util.DisplayMetrics;
import com.toyshelf.standin.Device;

public class Resources {
    public DisplayMetrics getDisplayMetrics() {
        DisplayMetrics m = new DisplayMetrics();
        m.density = Device.density;
        return m;
    }
}
