// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package com.toyshelf.game;
// What the build generates from res/values/strings.xml.
public final class R {
    public static final class string {
        public static final int app_name = 1, ad_title = 2, ad_close = 3, video_title = 4, video_message = 5,
                video_watched = 6, video_skip = 7, banner_text = 8;
    }
}
