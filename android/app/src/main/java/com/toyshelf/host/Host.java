// The activity the host layer shows its dialogs on, and a way onto its UI thread. The game calls
// the host from its own thread; Android's views may only be touched from the UI thread. Host also
// keeps what covers the game (the system's insets, the banner) and tells the game's listener.
package com.toyshelf.host;

import android.app.Activity;
import android.util.Log;
import java.util.concurrent.CopyOnWriteArrayList;

public final class Host {
    public static final String TAG = "toyshelf";

    private static Activity activity;
    private static IScreenListener screenListener;
    private static int insetLeft;
    private static int insetTop;
    private static int insetRight;
    private static int insetBottom;
    private static int bannerHeight;
    private static final CopyOnWriteArrayList<Runnable> insetsWatchers = new CopyOnWriteArrayList<Runnable>();

    private Host() {}

    public static synchronized void attach(Activity a) { activity = a; }

    public static synchronized void detach(Activity a) {
        if (activity == a) activity = null;
    }

    /** The running activity, or null while there is none (before start, after the app ends). */
    public static synchronized Activity activity() { return activity; }

    /** Runs `r` on the UI thread; false, and nothing run, when there is no activity. */
    public static boolean onUiThread(Runnable r) {
        Activity a = activity();
        if (a == null || a.isFinishing()) {
            Log.w(TAG, "no activity for the host layer");
            return false;
        }
        a.runOnUiThread(r);
        return true;
    }

    /** Called by the game: `listener` hears the current insets now and every change after. */
    public static void SetScreenListener(IScreenListener listener) {
        synchronized (Host.class) {
            screenListener = listener;
        }
        tellScreenListener();
    }

    /**
     * `watcher` runs after every change of the system's insets, on the thread that reports them
     * (the UI thread): what is laid out by them (the banner) follows each change.
     */
    public static void watchInsets(Runnable watcher) {
        if (watcher != null) insetsWatchers.addIfAbsent(watcher);
    }

    /** The system's insets of the window, in pixels. */
    public static void setSystemInsets(int left, int top, int right, int bottom) {
        left = Math.max(0, left);
        top = Math.max(0, top);
        right = Math.max(0, right);
        bottom = Math.max(0, bottom);
        synchronized (Host.class) {
            if (left == insetLeft && top == insetTop && right == insetRight && bottom == insetBottom) return;
            insetLeft = left;
            insetTop = top;
            insetRight = right;
            insetBottom = bottom;
        }
        for (Runnable watcher : insetsWatchers) {
            try {
                watcher.run();
            } catch (RuntimeException e) {
                Log.w(TAG, "an insets watcher failed: " + e);
            }
        }
        tellScreenListener();
    }

    public static synchronized int bottomInset() { return insetBottom; }

    /** The height in pixels of the banner shown at the bottom, 0 when none shows. */
    public static void setBannerHeight(int pixels) {
        synchronized (Host.class) {
            int height = Math.max(0, pixels);
            if (height == bannerHeight) return;
            bannerHeight = height;
        }
        tellScreenListener();
    }

    // Outside the lock: the game's proxy hands the call to the game's own thread, which may be
    // calling into Host at the same time.
    private static void tellScreenListener() {
        IScreenListener listener;
        int l, t, r, b, banner;
        synchronized (Host.class) {
            listener = screenListener;
            l = insetLeft;
            t = insetTop;
            r = insetRight;
            b = insetBottom;
            banner = bannerHeight;
        }
        if (listener == null) return;
        try {
            listener.InsetsChanged(l, t, r, b, banner);
        } catch (RuntimeException e) {
            Log.w(TAG, "the screen listener failed: " + e);
        }
    }
}
