// Reads what the system takes of the window (display cut-outs, the system's bars, the bottom
// gesture area) whenever the window's insets change, and hands it to Host.
package com.toyshelf.host;

import android.app.Activity;
import android.os.Build;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;

public final class SystemInsets {
    private SystemInsets() {}

    public static void watch(Activity a) {
        View decor = a.getWindow().getDecorView();
        decor.setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
            @Override
            public WindowInsets onApplyWindowInsets(View v, WindowInsets insets) {
                int[] edges = edgesOf(insets);
                Host.setSystemInsets(edges[0], edges[1], edges[2], edges[3]);
                return v.onApplyWindowInsets(insets);
            }
        });
        decor.requestApplyInsets();
    }

    /** Left, top, right and bottom in pixels: the largest of what each source takes at that edge. */
    @SuppressWarnings("deprecation")
    public static int[] edgesOf(WindowInsets insets) {
        // The bars' insets read 0 while fullscreen hides them.
        int[] edges = {
            insets.getSystemWindowInsetLeft(), insets.getSystemWindowInsetTop(),
            insets.getSystemWindowInsetRight(), insets.getSystemWindowInsetBottom()
        };
        if (Build.VERSION.SDK_INT >= 28) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                widen(edges, cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(), cutout.getSafeInsetRight(),
                        cutout.getSafeInsetBottom());
            }
        }
        if (Build.VERSION.SDK_INT >= 29) {
            // Swipes there go to the system, even while the bars are hidden.
            android.graphics.Insets g = insets.getMandatorySystemGestureInsets();
            widen(edges, g.left, g.top, g.right, g.bottom);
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
