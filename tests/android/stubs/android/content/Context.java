// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.content;

import com.toyshelf.standin.Device;

public abstract class Context {
    public static final String VIBRATOR_SERVICE = "vibrator";
    public static final String AUDIO_SERVICE = "audio";
    private final android.os.Vibrator vibrator = new android.os.Vibrator();
    private final android.media.AudioManager audio = new android.media.AudioManager();

    public Object getSystemService(String name) {
        if (VIBRATOR_SERVICE.equals(name)) return vibrator;
        return AUDIO_SERVICE.equals(name) ? audio : null;
    }
    public android.content.pm.PackageManager getPackageManager() { return new android.content.pm.PackageManager(); }
    public android.content.res.Resources getResources() { return new android.content.res.Resources(); }

    // An app's launcher intent names its package; a view intent needs an app for its scheme.
    public void startActivity(Intent intent) {
        boolean opens = intent.getPackage() != null
                ? Device.installed.contains(intent.getPackage())
                : intent.getData() != null && Device.schemes.contains(intent.getData().getScheme());
        if (!opens) throw new ActivityNotFoundException("No Activity found to handle " + intent.getAction());
        Device.started.add(intent);
    }
}
