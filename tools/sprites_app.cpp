// The app's own icon, for the phone's launcher: a sunny tile with a squeeze ball and a star.
#include "tools/sprite_kit.h"
#include "tools/sprites.h"

namespace media::sprites {
using namespace kit;

void appIcon(Canvas& c) {
    Frame f = frame(c);
    // Launchers cut their own shape from the picture, so the tile fills it edge to edge.
    Shape back = rect({0, 0, f.w, f.h});
    c.fill(back, linear({0, 0}, {0, f.h}, colour::lemon, colour::peach));
    c.soft(circle(f.at(0.46f, 0.58f), f.len(0.27f)), f.len(0.05f), hex(0x2A3350, 0.25f), {0, f.len(0.03f)});
    glossyBall(c, f.at(0.46f, 0.55f), f.len(0.27f), colour::coral);
    Shape spark = star(f.at(0.73f, 0.27f), f.len(0.13f), f.len(0.055f), 5);
    c.soft(spark, f.len(0.02f), hex(0x2A3350, 0.2f), {0, f.len(0.015f)});
    c.fill(spark, colour::white);
}

}  // namespace media::sprites
