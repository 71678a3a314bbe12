// Reads what the system takes of the window (display cut-outs, the system's bars while they
// show, the side and top gesture areas) whenever the window's insets or the bars' visibility
// change, and hands it to Host.
package com.toyshelf.host;

import android.app.Activity;
import android.os.Build;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;

public final class SystemInsets {
    private SystemInsets() {}

    private static WindowInsets last;

    public static void watch(Activity a) {
        View decor = a.getWindow().getDecorView();
        decor.setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
            @Override
            public WindowInsets onApplyWindowInsets(View v, WindowInsets insets) {
                last = insets;
                report(v);
                return v.onApplyWindowInsets(insets);
            }
        });
        decor.requestApplyInsets();
    }

    /**
     * From the activity's onSystemUiVisibilityChange (the decor view's one listener is SDL's,
     * which hides the bars again): the bars' heights stay in the stable insets when fullscreen
     * hides them, so hiding or showing them may change no inset.
     */
    public static void visibilityChanged(Activity a) { report(a.getWindow().getDecorView()); }

    @SuppressWarnings("deprecation")
    private static void report(View decor) {
        if (last == null) return;
        int[] edges = edgesOf(last, Build.VERSION.SDK_INT < 30 ? decor.getSystemUiVisibility() : 0);
        Host.setSystemInsets(edges[0], edges[1], edges[2], edges[3]);
    }

    /**
     * Left, top, right and bottom in pixels: the largest of what each source takes at that edge.
     * `uiVisibility` is the window's system UI flags, which tell hidden bars before API level 30.
     */
    @SuppressWarnings("deprecation")
    public static int[] edgesOf(WindowInsets insets, int uiVisibility) {
        int[] edges = new int[4];
        if (Build.VERSION.SDK_INT >= 30) {
            // Only the bars that show; the stable insets would keep hidden ones.
            android.graphics.Insets bars = insets.getInsets(WindowInsets.Type.systemBars());
            widen(edges, bars.left, bars.top, bars.right, bars.bottom);
        } else {
            // With SDL's LAYOUT_STABLE these read the bars' heights even while hidden.
            boolean statusShows = (uiVisibility & View.SYSTEM_UI_FLAG_FULLSCREEN) == 0;
            boolean navigationShows = (uiVisibility & View.SYSTEM_UI_FLAG_HIDE_NAVIGATION) == 0;
            widen(edges, navigationShows ? insets.getSystemWindowInsetLeft() : 0,
                    statusShows ? insets.getSystemWindowInsetTop() : 0,
                    navigationShows ? insets.getSystemWindowInsetRight() : 0,
                    navigationShows ? insets.getSystemWindowInsetBottom() : 0);
        }
        if (Build.VERSION.SDK_INT >= 28) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                widen(edges, cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(), cutout.getSafeInsetRight(),
                        cutout.getSafeInsetBottom());
            }
        }
        if (Build.VERSION.SDK_INT >= 29) {
            // Swipes there go to the system even while the bars are hidden. Not at the bottom:
            // there the hidden navigation bar (3 buttons) or the gesture handle leave taps to the
            // app, and the banner and the game meet the screen's real edge.
            android.graphics.Insets g = Build.VERSION.SDK_INT >= 30
                    ? insets.getInsets(WindowInsets.Type.mandatorySystemGestures())
                    : insets.getMandatorySystemGestureInsets();
            widen(edges, g.left, g.top, g.right, 0);
        }
        return edges;
    }

    private static void widen(int[] edges, int left, int top, int right, int bottom) {
        edges[0] = Math.max(edges[0], left);
        edges[1] = Math.max(edges[1], top);
        edges[2] = Math.max(edges[2], right);
        edges[3] = Math.max(edges[3], bottom);
    }
}
