// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.content;

import android.net.Uri;

public class Intent {
    public static final String ACTION_MAIN = "android.intent.action.MAIN";
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final int FLAG_ACTIVITY_NEW_TASK = 0x10000000;
    private final String action;
    private final Uri data;
    private String packageName;
    private int flags;

    public Intent(String action) { this(action, null); }
    public Intent(String action, Uri uri) {
        this.action = action;
        this.data = uri;
    }
    public Intent addFlags(int flags) { this.flags |= flags; return this; }
    public Intent setPackage(String packageName) { this.packageName = packageName; return this; }
    public String getAction() { return action; }
    public Uri getData() { return data; }
    public String getPackage() { return packageName; }
    public int getFlags() { return flags; }
}
