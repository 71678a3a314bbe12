// The game's listener for the screen's insets; the game implements it through the bridge. Every
// value is in the window's pixels: the system's insets at each edge (cut-outs, the bars and the
// gesture area), and the height of the banner the host shows above the bottom inset (0: none).
package com.toyshelf.host;

public interface IScreenListener {
    void InsetsChanged(int left, int top, int right, int bottom, int bannerHeight);
}
