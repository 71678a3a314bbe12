// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.content.pm;

import android.content.Intent;
import com.toyshelf.standin.Device;

public class PackageManager {
    // Without package visibility (a <queries> entry), Android 11 answers null for other apps.
    public Intent getLaunchIntentForPackage(String packageName) {
        if (!Device.installed.contains(packageName)) return null;
        Intent intent = new Intent(Intent.ACTION_MAIN);
        intent.setPackage(packageName);
        return intent;
    }
}
