// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package com.toyshelf.game;
// What the build generates from res/values/strings.xml.
public final class R {
    public static final class string {
        public static final int app_name = 1, ad_title = 2, ad_close = 3, video_title = 4, video_message = 5,
                video_watched = 6, video_skip = 7, banner_text = 8;
    }
}
