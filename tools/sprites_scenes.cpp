// Chooser entry pictures, the coming-soon row, scene backgrounds and the glass pane.
#include <cmath>
#include <map>
#include <string>

#include "tools/sprite_kit.h"
#include "tools/sprites.h"
#include "tools/synth.h"

namespace media::sprites {
using namespace kit;
namespace {
// A smaller picture drawn by `draw`, composited at (x, y) of `c`.
template <typename Draw>
void inset(Canvas& c, float x, float y, int w, int h, Draw draw) {
    // Takes the scale of `c`, so the small picture has the same pixel density as the one it is
    // pasted on. `w` and `h` are in catalogued units, and the position is cut to whole units:
    // 35.84 becomes 35.
    Canvas pic(w, h, c.scale());
    draw(pic);
    c.paste(pic, static_cast<int>(x), static_cast<int>(y));
}

// The backdrop shared by the entry pictures. The margins use the shorter side, so left and right
// match the same measure as top and bottom on an oblong picture; the bottom one is twice the top
// one because the shadow is shifted down. The two pale circles are cut to the body so they cannot
// spill past its rounded corners.
void card(Canvas& c, uint32_t top, uint32_t bottom) {
    Frame f = frame(c);
    Shape body = roundRect({f.len(0.04f), f.len(0.03f), f.w - f.len(0.04f), f.h - f.len(0.06f)}, f.len(0.12f));
    c.soft(body, f.len(0.035f), hex(0x2A3350, 0.25f), {0, f.len(0.02f)});
    c.fill(body, linear({0, 0}, {0, f.h}, hex(top), hex(bottom)));
    c.fill(intersect(circle(f.at(0.85f, 0.12f), f.len(0.35f)), body), hex(0xFFFFFF, 0.12f));
    c.fill(intersect(circle(f.at(0.1f, 0.95f), f.len(0.3f)), body), hex(0xFFFFFF, 0.1f));
}

void entrySqueezeBall(Canvas& c) {
    card(c, 0xFFD1E3, 0xFFA8C8);
    // Both sides come from the width, which keeps the inset square. Multiplying first matters, as
    // 72 / 100 alone is 0 in integers.
    inset(c, c.width() * 0.14f, c.height() * 0.12f, c.width() * 72 / 100, c.width() * 72 / 100,
          [](Canvas& p) { ballModel(p, BallModel::Round); });
}

void entryChopSponge(Canvas& c) {
    card(c, 0xFFF1C4, 0xFFD98A);
    Frame f = frame(c);
    const uint32_t colours[] = {0xB9A3F0, 0x7EC8F2, 0x7ED9B5, 0xFF9EC4};
    // A row of sponges running away from the viewer: each further one smaller and higher.
    for (int i = 3; i >= 0; --i) {
        // Counting down draws the furthest sponge first, so nearer ones cover it. For i = 3 the
        // size factor is 0.58 and the centre (0.68, 0.44); for i = 0 they are 1 and (0.5, 0.68).
        float k = 1 - i * 0.14f, cx = f.w * (0.5f + i * 0.06f), cy = f.h * (0.68f - i * 0.08f);
        float hw = f.len(0.28f) * k, hh = f.len(0.14f) * k;
        Shape sponge = roundRect({cx - hw, cy - hh, cx + hw, cy + hh}, f.len(0.05f) * k);
        raised(c, sponge, hex(colours[i]), f.len(0.02f));
        // A seed for each sponge keeps its holes the same when another sponge changes. The offsets
        // stop at 0.8 and 0.6 of the half sizes, so a hole stays within the body.
        Rng rng(100 + i);
        for (int d = 0; d < 9; ++d)
            c.fill(circle({cx + rng.range(-0.8f, 0.8f) * hw, cy + rng.range(-0.6f, 0.6f) * hh}, f.len(0.014f) * k),
                   withAlpha(shade(hex(colours[i]), -0.25f), 0.6f));
    }
    // Pasted last so that the knife lies over the sponges.
    inset(c, f.w * 0.3f, f.h * 0.02f, c.width() * 45 / 100, c.width() * 45 / 100,
          [](Canvas& p) { knife(p, 0xDDE5EC, 0x8A5A3C, 0.2f, false); });
}

void entryKnockNails(Canvas& c) {
    card(c, 0xD8F0FF, 0xA9D6F5);
    Frame f = frame(c);
    Shape board = roundRect({f.len(0.12f), f.len(0.48f), f.len(0.88f), f.len(0.84f)}, f.len(0.04f));
    raised(c, board, colour::wood, f.len(0.03f));
    for (float y : {0.58f, 0.7f})
        c.fill(capsule(f.at(0.16f, y), f.at(0.84f, y + 0.02f), f.len(0.008f)), hex(0x9C7146, 0.5f));
    for (float x : {0.28f, 0.5f, 0.72f}) {
        Vec head = f.at(x, 0.62f);
        // The same ellipse, dark and slightly lower, shows as a thin shadow under the head drawn
        // over it. The head's gradient spans its own width, so all three nails are lit alike.
        c.fill(ellipse({head.x, head.y + f.len(0.01f)}, f.len(0.06f), f.len(0.025f)), hex(0x6F5030, 0.5f));
        c.fill(ellipse(head, f.len(0.06f), f.len(0.025f)),
               linear({head.x - f.len(0.06f), 0}, {head.x + f.len(0.06f), 0}, hex(0xE9EEF2), hex(0x8E9AA6)));
    }
    inset(c, f.w * 0.3f, f.h * 0.01f, c.width() * 56 / 100, c.width() * 56 / 100,
          [](Canvas& p) { hammer(p, 0x9AA6B2, 0xC89B6A, false); });
}

void entryChristmasTree(Canvas& c) {
    card(c, 0x9FCBEA, 0x3F6FA8);
    Frame f = frame(c);
    // The flakes are drawn before the tree, which therefore covers those behind it.
    Rng rng(7);
    for (int i = 0; i < 18; ++i)
        c.fill(circle(f.at(rng.range(0.1f, 0.9f), rng.range(0.08f, 0.9f)), f.len(rng.range(0.006f, 0.014f))),
               hex(0xFFFFFF, 0.8f));
    int tw = c.width() * 62 / 100, th = c.height() * 72 / 100;
    inset(c, f.w * 0.19f, f.h * 0.14f, tw, th, [](Canvas& p) { christmasTree(p); });
    // These are fractions of the whole picture, not of the pasted tree, which spans about 0.19 to
    // 0.81 across and 0.14 to 0.86 down. Moving or resizing the tree means moving these and the
    // star below as well.
    const Vec baubles[] = {{0.4f, 0.5f}, {0.58f, 0.42f}, {0.47f, 0.64f}, {0.64f, 0.62f}, {0.33f, 0.7f}};
    const uint32_t tints[] = {0xE8505B, 0xF2C14E, 0x4F8FE8, 0xFF9EC4, 0xF2C14E};
    for (int i = 0; i < 5; ++i) glossyBall(c, f.at(baubles[i].x, baubles[i].y), f.len(0.035f), hex(tints[i]));
    c.fill(inflate(star(f.at(0.5f, 0.15f), f.len(0.08f), f.len(0.035f), 5), f.len(0.01f)), hex(0xFFE07A));
}

void entrySmashGlass(Canvas& c) {
    card(c, 0xD4F4F0, 0x9ED8E0);
    Frame f = frame(c);
    Shape pane = roundRect({f.len(0.16f), f.len(0.12f), f.len(0.84f), f.len(0.84f)}, f.len(0.04f));
    // The frame is the pane grown by 0.03 and painted first; the pane then covers its middle and
    // leaves the rim showing.
    c.fill(inflate(pane, f.len(0.03f)), hex(0x7A8FA3));
    c.fill(pane, linear(f.at(0.2f, 0.1f), f.at(0.8f, 0.9f), hex(0xE8FBFF, 0.9f), hex(0xA6DDF0, 0.9f)));
    c.fill(intersect(capsule(f.at(0.2f, 0.5f), f.at(0.55f, 0.1f), f.len(0.08f)), pane), hex(0xFFFFFF, 0.35f));
    inset(c, f.w * 0.2f, f.h * 0.18f, c.width() * 60 / 100, c.width() * 60 / 100, [](Canvas& p) { crack(p, 5); });
}

void entryMatchThree(Canvas& c) {
    card(c, 0xE4DAFF, 0xC2B0F5);
    Frame f = frame(c);
    // The bar of three slots, each holding a matching item.
    Shape bar = roundRect({f.len(0.08f), f.len(0.56f), f.len(0.92f), f.len(0.84f)}, f.len(0.06f));
    raised(c, bar, hex(0x8B76D9), f.len(0.03f));
    for (int i = 0; i < 3; ++i) {
        // The centres fall at 0.22, 0.5 and 0.78. With a half size of 0.11 the slots are 0.06
        // apart and 0.03 from the bar's ends. The bar is measured by the shorter side and the
        // slots by width and height, so these figures hold for a square picture.
        Vec m = f.at(0.22f + i * 0.28f, 0.7f);
        c.fill(
            roundRect({m.x - f.len(0.11f), m.y - f.len(0.11f), m.x + f.len(0.11f), m.y + f.len(0.11f)}, f.len(0.04f)),
            hex(0xFFFFFF, 0.3f));
        glossyBall(c, m, f.len(0.085f), colour::coral);
    }
    // Items still lying about above the bar.
    Shape cube = roundRect({f.len(0.18f), f.len(0.18f), f.len(0.38f), f.len(0.38f)}, f.len(0.04f));
    raised(c, turned(cube, f.at(0.28f, 0.28f), 0.3f), colour::mint, f.len(0.02f));
    Shape s = inflate(star(f.at(0.68f, 0.3f), f.len(0.14f), f.len(0.065f), 5), f.len(0.015f));
    raised(c, s, colour::gold, f.len(0.02f));
    glossyBall(c, f.at(0.48f, 0.4f), f.len(0.07f), colour::sky);
}

}  // namespace

void chooserEntry(Canvas& c, const std::string& toyFolder) {
    // Built once, on the first call; the language makes that initialisation thread-safe, which
    // matters as generateAll draws from several workers. A new toy needs its drawing function and
    // a line here, keyed by its folder name.
    static const std::map<std::string, void (*)(Canvas&)> pictures = {
        {"squeeze_ball", entrySqueezeBall},     {"chop_sponge", entryChopSponge}, {"knock_nails", entryKnockNails},
        {"christmas_tree", entryChristmasTree}, {"smash_glass", entrySmashGlass}, {"match_three", entryMatchThree},
    };
    auto found = pictures.find(toyFolder);
    if (found != pictures.end()) return found->second(c);
    card(c, 0xF4E6FF, 0xD9C6F5);
}

void comingSoon(Canvas& c) {
    Frame f = frame(c);
    Shape body = roundRect({f.len(0.06f), f.len(0.08f), f.w - f.len(0.06f), f.h - f.len(0.1f)}, f.len(0.2f));
    c.fill(body, hex(0xFFFFFF, 0.75f));
    // A dashed border: short arcs of the outline kept by a stripe pattern.
    Shape dashes = {[](Vec p) { return std::fabs(std::fmod(p.x + p.y + 4000.0f, 24.0f) - 12.0f) - 6.0f; },
                    {0, 0, f.w, f.h}};
    // The stripe field is negative, so inside, where (x + y + 4000) mod 24 lies between 6 and 18.
    // At (20, 0) the remainder is 12 and the value -6, a dash; at (10, 0) it is 2 and the value 4,
    // a gap. The 4000 keeps the sum positive, since fmod takes the sign of its first argument.
    // Straight sides get dashes of 12 units whatever the picture's size.
    c.fill(intersect(outline(body, f.len(0.035f)), dashes), hex(0x9C8DBA));
    // Three small dots under the words, clear of both lines of text.
    for (int i = 0; i < 3; ++i) c.fill(circle({f.w * (0.45f + i * 0.05f), f.h * 0.83f}, f.len(0.035f)), hex(0x9C8DBA));
}

void adEntry(Canvas& c) {
    card(c, 0xFFE3C2, 0xFFB98A);
    Frame f = frame(c);
    // Four jigsaw pieces coming together: the advertised puzzle app.
    const uint32_t colours[] = {0x7ED9B5, 0x7EC8F2, 0xFF8A80, 0xFFE07A};
    for (int i = 0; i < 4; ++i) {
        // i % 2 is the column and i / 2 the row. Columns centre on 0.31 and 0.61, so with a half
        // size of 0.13 the pieces end at 0.44 and begin again at 0.48.
        float px = 0.31f + 0.3f * static_cast<float>(i % 2), py = 0.3f + 0.3f * static_cast<float>(i / 2);
        float half = 0.13f;
        Shape piece = roundRect({f.len(px - half), f.len(py - half), f.len(px + half), f.len(py + half)}, f.len(0.03f));
        // A knob on the right or below, a notch on the left or above, so neighbours fit.
        if (i % 2 == 0) piece = unite(piece, circle({f.len(px + half), f.len(py)}, f.len(0.05f)));
        if (i / 2 == 0) piece = unite(piece, circle({f.len(px), f.len(py + half)}, f.len(0.05f)));
        // The notch radius is a little larger than the knob's 0.05, leaving a visible gap round
        // it. Piece 0 has two knobs, piece 3 two notches, and the others one of each.
        if (i % 2 == 1) piece = subtract(piece, circle({f.len(px - half), f.len(py)}, f.len(0.055f)));
        if (i / 2 == 1) piece = subtract(piece, circle({f.len(px), f.len(py - half)}, f.len(0.055f)));
        raised(c, piece, hex(colours[i]), f.len(0.02f));
    }
    Shape play = glyphPlay(f.at(0.5f, 0.8f), f.len(0.16f));
    c.soft(circle(f.at(0.5f, 0.8f), f.len(0.1f)), f.len(0.02f), hex(0x2A3350, 0.2f), {0, f.len(0.01f)});
    c.fill(circle(f.at(0.5f, 0.8f), f.len(0.1f)), hex(0xFFFFFF));
    c.fill(play, hex(0xFF9A5C));
}

void background(Canvas& c, uint32_t top, uint32_t bottom, uint64_t seed) {
    Frame f = frame(c);
    c.fill(rect({0, 0, f.w, f.h}), linear({0, 0}, {0, f.h}, hex(top), hex(bottom)));
    Rng rng(seed);
    // Large faint blobs give the flat gradient some depth without drawing the eye.
    for (int i = 0; i < 7; ++i) {
        // Centres may fall near an edge, where the blob simply runs out of the picture. The seed
        // sets the layout, so scenes with the same colours can still differ.
        Vec p = f.at(rng.uniform(), rng.uniform());
        c.soft(circle(p, f.len(rng.range(0.1f, 0.35f))), f.len(0.12f), hex(0xFFFFFF, rng.range(0.06f, 0.14f)));
    }
}

void glassPane(Canvas& c) {
    Frame f = frame(c);
    c.fill(rect({0, 0, f.w, f.h}), linear({0, 0}, {f.w, f.h}, hex(0xDDF6FF, 0.35f), hex(0xA9DCEF, 0.45f)));
    // Two diagonal streaks of reflected light.
    for (auto [x, w] : {std::pair{0.2f, 0.12f}, std::pair{0.42f, 0.05f}}) {
        // `x` is where the streak crosses half height. Its ends lie 0.1 of the height beyond the
        // picture, far enough to keep the round caps out of sight.
        Shape streak = capsule(f.at(x - 0.5f, 1.1f), f.at(x + 0.5f, -0.1f), f.len(w));
        c.fill(streak, hex(0xFFFFFF, 0.16f));
    }
    // The outline is centred on the picture's edge, so only its inner half, 0.02 of the shorter
    // side, is seen.
    c.fill(outline(rect({0, 0, f.w, f.h}), f.len(0.04f)), hex(0x9AB3C4, 0.9f));
}

}  // namespace media::sprites
