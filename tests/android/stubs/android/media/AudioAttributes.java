// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.media;

public final class AudioAttributes {
    public static final int USAGE_GAME = 14;
    public static final int CONTENT_TYPE_MUSIC = 2;
    /** Not Android's field: what a test reads. */
    public final int usage;
    public final int contentType;

    private AudioAttributes(int usage, int contentType) {
        this.usage = usage;
        this.contentType = contentType;
    }

    public static final class Builder {
        private int usage;
        private int contentType;
        public Builder setUsage(int u) {
            usage = u;
            return this;
        }
        public Builder setContentType(int c) {
            contentType = c;
            return this;
        }
        public AudioAttributes build() { return new AudioAttributes(usage, contentType); }
    }
}
