// The app's own icon, for the phone's launcher: a sunny tile with a squeeze ball and a star; and
// the same as the two layers of an adaptive icon, which launchers mask and move themselves.
#include "tools/sprite_kit.h"
#include "tools/sprites.h"

namespace media::sprites {
using namespace kit;

namespace {
void iconTile(Canvas& c, const Frame& f) {
    c.fill(rect({0, 0, f.w, f.h}), linear({0, 0}, {0, f.h}, colour::lemon, colour::peach));
}

// The ball and the star, at `scale` of the picture's size about its centre.
void iconBallAndStar(Canvas& c, const Frame& f, float scale) {
    auto at = [&](float x, float y) { return f.at(0.5f + (x - 0.5f) * scale, 0.5f + (y - 0.5f) * scale); };
    auto len = [&](float l) { return f.len(l * scale); };
    c.soft(circle(at(0.46f, 0.58f), len(0.27f)), len(0.05f), hex(0x2A3350, 0.25f), {0, len(0.03f)});
    glossyBall(c, at(0.46f, 0.55f), len(0.27f), colour::coral);
    Shape spark = star(at(0.73f, 0.27f), len(0.13f), len(0.055f), 5);
    c.soft(spark, len(0.02f), hex(0x2A3350, 0.2f), {0, len(0.015f)});
    c.fill(spark, colour::white);
}
}  // namespace

void appIcon(Canvas& c) {
    Frame f = frame(c);
    // Launchers cut their own shape from the picture, so the tile fills it edge to edge.
    iconTile(c, f);
    iconBallAndStar(c, f, 1.0f);
}

void appIconBackground(Canvas& c) { iconTile(c, frame(c)); }

void appIconForeground(Canvas& c) {
    // Of the layer's 108 dp a launcher may show as little as the middle 66 dp circle.
    iconBallAndStar(c, frame(c), 66.0f / 108.0f);
}

}  // namespace media::sprites
