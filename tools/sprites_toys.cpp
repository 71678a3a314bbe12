// Pictures of the toys' skins and scene pieces: ball models and colours, knives, hammers,
// ornaments, the tree, the trash bin and the glass cracks.
#include <cmath>
#include <numbers>

#include "tools/sprite_kit.h"
#include "tools/sprites.h"
#include "tools/synth.h"

namespace media::sprites {
using namespace kit;
namespace {

// Paints the toy pictures in layers: each painter takes a frame from its canvas, builds shapes
// from shares of that frame, then lays down shadow, body and highlights, so a later call covers an
// earlier one and the order of calls is part of the picture. Parts that are turned have their
// gradient ends turned by the same pivot and angle, because gradients are given in canvas
// coordinates. ornamentIcon draws through ornament on a smaller canvas, and ballModel builds on
// the outline below. Nothing is kept between calls, and the cracks take their randomness from the
// caller's seed alone.
Shape ballOutline(BallModel model, Frame f) {
    Vec m = f.at(0.5f, 0.5f);
    switch (model) {
        case BallModel::Round:
            return circle(m, f.len(0.42f));
        case BallModel::Heart:
            return heart({m.x, m.y + f.len(0.02f)}, f.len(0.9f));
        case BallModel::Star:
            return inflate(star({m.x, m.y + f.len(0.03f)}, f.len(0.4f), f.len(0.2f), 5), f.len(0.05f));
        case BallModel::Flower: {
            // The six petals sit 60 degrees apart on the rim of the middle disc and reach 0.24 +
            // 0.18 = 0.42, the same extent as the round ball's radius.
            std::vector<Shape> petals{circle(m, f.len(0.24f))};
            for (int i = 0; i < 6; ++i) {
                float a = i * kPi / 3;
                petals.push_back(circle(m + Vec{std::cos(a), std::sin(a)} * f.len(0.24f), f.len(0.18f)));
            }
            return unite(petals);
        }
    }
    return circle(m, 1);
}

// Indexed by the numeric value of BallModel: there must be one entry per model, in the enum's
// order, or ballModel picks the wrong tint or reads past the end.
const Rgba kBallTint[] = {hex(0xFF9EC4), hex(0xFF8A80), hex(0xFFE07A), hex(0xB9A3F0)};
}  // namespace

void ballModel(Canvas& c, BallModel model) {
    Frame f = frame(c);
    Shape body = ballOutline(model, f);
    Rgba base = kBallTint[static_cast<int>(model)];
    raised(c, body, base, f.len(0.04f));
    // Bubbles on a hexagonal grid, only where they fit wholly inside the outline.
    float r = f.len(0.065f), step = r * 2.25f;
    for (int row = -6; row <= 6; ++row)
        for (int col = -6; col <= 6; ++col) {
            // Odd rows move half a step sideways. For negative odd rows row % 2 is -1, which still
            // counts as true, so the pattern holds above the middle too. The factor 0.87 is about
            // sqrt(3)/2, which makes the distance to neighbours in the next row equal to the
            // distance within a row.
            Vec p{f.w / 2 + (col + (row % 2 ? 0.5f : 0.0f)) * step, f.h / 2 + row * step * 0.87f};
            // The signed distance is negative inside the outline, so a centre must lie at least
            // 1.15 radii deep; the extra 0.15 leaves a rim between bubble and edge.
            if (body.sdf(p) > -r * 1.15f) continue;
            c.fill(circle({p.x, p.y + r * 0.2f}, r), withAlpha(shade(base, -0.3f), 0.55f));
            c.fill(circle(p, r),
                   radial({p.x - r * 0.3f, p.y - r * 0.35f}, r * 1.4f, shade(base, 0.45f), shade(base, 0.02f)));
        }
    c.fill(outline(body, f.len(0.015f)), withAlpha(shade(base, -0.25f), 0.7f));
}

void ballColour(Canvas& c, uint32_t rgb) {
    Frame f = frame(c);
    // The centre is slightly above the middle to leave room for the shadow: the ball ends at 0.48
    // + 0.4 = 0.88 and the shadow is moved down by another 0.03.
    Vec m = f.at(0.5f, 0.48f);
    float r = f.len(0.4f);
    c.soft(circle(m, r), f.len(0.04f), hex(0x2A3350, 0.25f), {0, f.len(0.03f)});
    glossyBall(c, m, r, hex(rgb));
}

void rainbowColour(Canvas& c) {
    Frame f = frame(c);
    Vec m = f.at(0.5f, 0.48f);
    float r = f.len(0.4f);
    c.soft(circle(m, r), f.len(0.04f), hex(0x2A3350, 0.25f), {0, f.len(0.03f)});
    // Six sectors need seven entries: the first colour is repeated at the end, so hues[i + 1]
    // exists for the last sector and the wheel closes without a seam.
    const Rgba hues[] = {hex(0xFF8A80), hex(0xFFB98A), hex(0xFFE07A), hex(0x8BD17C),
                         hex(0x7EC8F2), hex(0xB9A3F0), hex(0xFF8A80)};
    c.fill(circle(m, r), [=](Vec p) {
        // Maps the angle from -pi..pi to 0..6, whose whole part is the sector and whose fraction
        // is the blend. Straight right gives angle 0, so a = 3 and the pure fourth colour.
        float a = (std::atan2(p.y - m.y, p.x - m.x) + kPi) / (2 * kPi) * 6;
        // Straight left can give exactly a = 6; the remainder brings it back to sector 0, where i
        // = 6 would make hues[i + 1] read past the array.
        int i = static_cast<int>(a) % 6;
        return mix(hues[i], hues[i + 1], a - std::floor(a));
    });
    c.fill(circle(m, r),
           radial({m.x - r * 0.35f, m.y - r * 0.4f}, r * 1.6f, hex(0xFFFFFF, 0.35f), hex(0x000000, 0.2f)));
    c.fill(intersect(ellipse({m.x - r * 0.3f, m.y - r * 0.42f}, r * 0.38f, r * 0.24f), circle(m, r)),
           hex(0xFFFFFF, 0.55f));
}

void knife(Canvas& c, uint32_t bladeRgb, uint32_t handleRgb, float bladeWidth, bool square) {
    Frame f = frame(c);
    // Drawn upright, then laid diagonally so it fills the square picture.
    float cx = f.w / 2, top = f.len(0.04f), guard = f.len(0.6f), bottom = f.len(0.96f);
    // For the pointed blade the left shoulder lies 1.2 blade widths below the top and must stay
    // above the guard, so bladeWidth has to be below about 0.46 (0.56 / 1.2). A width of 0.2 puts
    // the shoulder at 0.04 + 0.24 = 0.28.
    float bw = f.len(bladeWidth);
    Shape blade = square ? roundRect({cx - bw / 2, top, cx + bw / 2, guard}, f.len(0.03f))
                         : polygon({{cx - bw / 2, guard},
                                    {cx - bw / 2, top + bw * 1.2f},
                                    {cx + bw * 0.1f, top},
                                    {cx + bw / 2, top + bw * 0.9f},
                                    {cx + bw / 2, guard}});
    Shape handle = roundRect({cx - f.len(0.07f), guard + f.len(0.03f), cx + f.len(0.07f), bottom}, f.len(0.06f));
    // Blade and handle do not touch: the handle starts 0.03 below the guard. The bolster runs from
    // 0.01 above the guard to 0.05 below it and so bridges the gap.
    Shape bolster = roundRect(
        {cx - bw / 2 - f.len(0.015f), guard - f.len(0.01f), cx + bw / 2 + f.len(0.015f), guard + f.len(0.05f)},
        f.len(0.02f));
    Vec pivot = f.at(0.5f, 0.5f);
    float turn = kPi / 4;
    // One united shape casts the shadow, so it does not get darker where the parts overlap.
    Shape all = turned(unite({blade, handle, bolster}), pivot, turn);
    c.soft(all, f.len(0.03f), hex(0x2A3350, 0.25f), {f.len(0.01f), f.len(0.03f)});
    Rgba b = hex(bladeRgb);
    // The gradient runs across the blade's width. Its ends are turned with the blade; left
    // upright, the shading would cut across it at an angle.
    c.fill(turned(blade, pivot, turn),
           linear(rotate({cx - bw / 2, 0}, pivot, turn), rotate({cx + bw / 2, 0}, pivot, turn), shade(b, 0.45f),
                  shade(b, -0.15f)));
    Shape edge = turned(rect({cx + bw / 2 - f.len(0.025f), top, cx + bw / 2, guard}), pivot, turn);
    // The bright strip is a plain rectangle up to the very top, so it is clipped to the blade to
    // follow the slanted tip.
    c.fill(intersect(edge, turned(blade, pivot, turn)), hex(0xFFFFFF, 0.6f));
    c.fill(turned(bolster, pivot, turn), hex(0x9AA6B2));
    Rgba h = hex(handleRgb);
    c.fill(turned(handle, pivot, turn),
           linear(rotate({cx - f.len(0.07f), 0}, pivot, turn), rotate({cx + f.len(0.07f), 0}, pivot, turn),
                  shade(h, 0.2f), shade(h, -0.15f)));
    for (float y : {0.72f, 0.86f}) c.fill(circle(rotate({cx, f.len(y)}, pivot, turn), f.len(0.02f)), hex(0xE9EEF2));
}

void hammer(Canvas& c, uint32_t headRgb, uint32_t handleRgb, bool mallet) {
    Frame f = frame(c);
    float cx = f.w / 2;
    // Drawn at this share of the picture about its middle: turned, the head's corners would
    // otherwise reach past the edges.
    constexpr float kFit = 0.74f;
    // These three helpers carry the whole scaling, so every measure of the hammer must go through
    // them. x takes an offset from the middle, y a height that shrinks towards 0.5, len a plain
    // size: y(0.95) is 0.5 + 0.45 * 0.74 = 0.833.
    auto x = [&](float dx) { return cx + f.len(dx * kFit); };
    auto y = [&](float fy) { return f.len(0.5f + (fy - 0.5f) * kFit); };
    auto len = [&](float v) { return f.len(v * kFit); };
    Shape handle = roundRect({x(-0.055f), y(0.3f), x(0.055f), y(0.95f)}, len(0.05f));
    // The mallet is one symmetrical block; the other head is a block with a claw on its left,
    // whose root (0.12 to 0.28) lies within the block's side (0.1 to 0.3) so that the two join.
    Shape head = mallet ? roundRect({x(-0.36f), y(0.06f), x(0.36f), y(0.36f)}, len(0.12f))
                        : unite(roundRect({x(-0.2f), y(0.1f), x(0.38f), y(0.3f)}, len(0.04f)),
                                polygon({{x(-0.2f), y(0.12f)}, {x(-0.42f), y(0.04f)}, {x(-0.4f), y(0.16f)},
                                         {x(-0.2f), y(0.28f)}}));
    Vec pivot = {cx, y(0.52f)};
    float turn = -kPi / 5;
    c.soft(turned(unite(handle, head), pivot, turn), len(0.03f), hex(0x2A3350, 0.25f), {len(0.01f), len(0.03f)});
    Rgba h = hex(handleRgb);
    c.fill(turned(handle, pivot, turn),
           linear(rotate({x(-0.05f), 0}, pivot, turn), rotate({x(0.05f), 0}, pivot, turn), shade(h, 0.2f),
                  shade(h, -0.2f)));
    Rgba hd = hex(headRgb);
    Shape headT = turned(head, pivot, turn);
    // The gradient spans the mallet's full height, 0.06 to 0.36, for both heads, so the lower
    // block of the clawed one shows only the middle of the range.
    c.fill(headT, linear(rotate({0, y(0.06f)}, pivot, turn), rotate({0, y(0.36f)}, pivot, turn), shade(hd, 0.35f),
                         shade(hd, -0.2f)));
    c.fill(outline(headT, len(0.012f)), withAlpha(shade(hd, -0.4f), 0.5f));
}

void ornament(Canvas& c, Ornament o) {
    Frame f = frame(c);
    Vec m = f.at(0.5f, 0.55f);
    switch (o) {
        case Ornament::BaubleRed:
        case Ornament::BaubleBlue: {
            Rgba base = o == Ornament::BaubleRed ? colour::red : hex(0x4F8FE8);
            // Painted from the top down, each part over the last: the cap hides the ring's lower
            // end, and the ball, whose top is at 0.55 - 0.36 = 0.19, hides the cap's lower edge at
            // 0.22.
            c.fill(ring(f.at(0.5f, 0.1f), f.len(0.05f), f.len(0.02f)), hex(0xC9A24A));
            c.fill(roundRect({f.len(0.42f), f.len(0.13f), f.len(0.58f), f.len(0.22f)}, f.len(0.02f)),
                   linear(f.at(0.42f, 0), f.at(0.58f, 0), hex(0xFFE08A), hex(0xC9A24A)));
            glossyBall(c, m, f.len(0.36f), base);
            c.fill(intersect(ring(m, f.len(0.5f), f.len(0.04f)), circle(m, f.len(0.36f))), hex(0xFFFFFF, 0.35f));
            break;
        }
        case Ornament::Star: {
            Shape s = inflate(star(f.at(0.5f, 0.53f), f.len(0.42f), f.len(0.19f), 5), f.len(0.03f));
            c.soft(s, f.len(0.06f), hex(0xFFE07A, 0.6f));
            c.fill(s, radial(f.at(0.45f, 0.4f), f.len(0.5f), hex(0xFFF1B0), hex(0xF0B43A)));
            c.fill(outline(s, f.len(0.015f)), hex(0xC98A22, 0.7f));
            break;
        }
        case Ornament::Bell: {
            Shape bell = inflate(polygon({{f.len(0.38f), f.len(0.25f)},
                                          {f.len(0.62f), f.len(0.25f)},
                                          {f.len(0.7f), f.len(0.62f)},
                                          {f.len(0.84f), f.len(0.76f)},
                                          {f.len(0.16f), f.len(0.76f)},
                                          {f.len(0.3f), f.len(0.62f)}}),
                                 f.len(0.05f));
            // The clapper goes first so the bell, rounded out to about 0.81, covers its upper part
            // and only the lower part hangs out.
            c.fill(circle(f.at(0.5f, 0.84f), f.len(0.08f)), hex(0xC98A22));
            c.fill(bell, linear(f.at(0.2f, 0), f.at(0.8f, 0), hex(0xFFE58A), hex(0xE0A43A)));
            c.fill(capsule(f.at(0.36f, 0.32f), f.at(0.28f, 0.66f), f.len(0.05f)), hex(0xFFFFFF, 0.5f));
            Shape bow = unite({circle(f.at(0.4f, 0.16f), f.len(0.08f)), circle(f.at(0.6f, 0.16f), f.len(0.08f)),
                               circle(f.at(0.5f, 0.18f), f.len(0.05f))});
            c.fill(bow, colour::red);
            break;
        }
        case Ornament::CandyCane: {
            Vec hook = f.at(0.42f, 0.3f);
            float r = f.len(0.18f), w = f.len(0.15f);
            // The arc ends at hook.x + r, at the hook's height, which is exactly where the
            // straight stem begins; both use the same w so the join does not show.
            Shape cane =
                unite(arc(hook, r, w, kPi, 2 * kPi), capsule({hook.x + r, hook.y}, {hook.x + r, f.len(0.92f)}, w));
            c.soft(cane, f.len(0.03f), hex(0x2A3350, 0.25f), {0, f.len(0.02f)});
            c.fill(cane, colour::white);
            // Diagonal stripes clipped to the cane.
            std::vector<Shape> stripes;
            // The range starts above the picture (-6 * 0.13 = -0.78) and ends below it (9 * 0.13 =
            // 1.17), so the slanted stripes cover the cane's whole length. Their ends lie outside
            // the sides, which keeps the round caps out of sight.
            for (int i = -6; i < 10; ++i) {
                float y = i * f.len(0.13f);
                stripes.push_back(
                    capsule({-f.len(0.2f), y + f.len(0.2f)}, {f.len(1.2f), y - f.len(0.3f)}, f.len(0.05f)));
            }
            c.fill(intersect(unite(stripes), cane), colour::red);
            c.fill(outline(cane, f.len(0.01f)), hex(0xC04050, 0.5f));
            break;
        }
        case Ornament::Gift: {
            Shape box = roundRect({f.len(0.14f), f.len(0.36f), f.len(0.86f), f.len(0.92f)}, f.len(0.05f));
            Shape lid = roundRect({f.len(0.1f), f.len(0.26f), f.len(0.9f), f.len(0.42f)}, f.len(0.04f));
            raised(c, box, colour::mint, f.len(0.03f));
            raised(c, lid, shade(colour::mint, -0.05f), 0);
            // The ribbon is a full-height band clipped to box and lid together, so it runs over
            // both without a break; it must follow them or they would cover it.
            c.fill(intersect(rect({f.len(0.44f), 0, f.len(0.56f), f.h}), unite(box, lid)), colour::pink);
            c.fill(turned(ellipse(f.at(0.38f, 0.18f), f.len(0.13f), f.len(0.08f)), f.at(0.38f, 0.18f), 0.5f),
                   colour::pink);
            c.fill(turned(ellipse(f.at(0.62f, 0.18f), f.len(0.13f), f.len(0.08f)), f.at(0.62f, 0.18f), -0.5f),
                   colour::pink);
            c.fill(circle(f.at(0.5f, 0.24f), f.len(0.06f)), shade(colour::pink, -0.1f));
            break;
        }
        case Ornament::Snowflake: {
            Shape s = glyphSnowflake(f.at(0.5f, 0.5f), f.len(0.9f));
            c.soft(s, f.len(0.05f), hex(0x7EC8F2, 0.5f));
            c.fill(s, linear(f.at(0, 0.1f), f.at(0, 0.9f), hex(0xFFFFFF), hex(0xCFE6FF)));
            break;
        }
        case Ornament::Heart: {
            Shape h = heart(f.at(0.5f, 0.52f), f.len(0.86f));
            c.soft(h, f.len(0.03f), hex(0x2A3350, 0.25f), {0, f.len(0.02f)});
            c.fill(h, radial(f.at(0.36f, 0.34f), f.len(0.7f), hex(0xFF9EB0), hex(0xD63C55)));
            c.fill(turned(ellipse(f.at(0.32f, 0.34f), f.len(0.1f), f.len(0.06f)), f.at(0.32f, 0.34f), -0.6f),
                   hex(0xFFFFFF, 0.55f));
            break;
        }
    }
}

void ornamentIcon(Canvas& c, Ornament o) {
    // The white snowflake needs a tinted tile to stand out.
    tile(c, o == Ornament::Snowflake ? hex(0xBFDDF7) : colour::cream);
    Frame f = frame(c);
    int inner = static_cast<int>(f.len(0.7f));
    // ornament sizes itself from the canvas it is given, so a smaller canvas is what shrinks the
    // picture.
    Canvas pic(inner, inner, c.scale());
    ornament(pic, o);
    // Place the ornament picture in the middle of the tile.
    int ox = (c.width() - inner) / 2, oy = (c.height() - inner) / 2 - static_cast<int>(f.len(0.02f));
    c.paste(pic, ox, oy);
}

void christmasTree(Canvas& c) {
    Frame f = frame(c);
    float cx = f.w / 2;
    Shape trunk = roundRect({cx - f.w * 0.08f, f.h * 0.8f, cx + f.w * 0.08f, f.h * 0.97f}, f.w * 0.02f);
    raised(c, trunk, colour::wood, f.w * 0.02f);
    // Each row holds top, bottom and half width. The lowest tier comes first so the upper ones
    // overlap it: the middle tier ends at 0.64, below the lowest one's top at 0.52. The widest
    // reaches 0.46 + 0.03 = 0.49 of the width from the middle, just inside the picture.
    const float tiers[][3] = {{0.52f, 0.84f, 0.46f}, {0.3f, 0.64f, 0.37f}, {0.06f, 0.42f, 0.27f}};
    for (int i = 0; i < 3; ++i) {
        float top = f.h * tiers[i][0], bottom = f.h * tiers[i][1], half = f.w * tiers[i][2];
        Shape tier = inflate(polygon({{cx, top}, {cx + half, bottom}, {cx - half, bottom}}), f.w * 0.03f);
        Rgba g = hex(i == 0 ? 0x4FA36B : i == 1 ? 0x5CB377 : 0x6CC284);
        c.soft(tier, f.w * 0.03f, hex(0x1E3B2A, 0.3f), {0, f.w * 0.02f});
        c.fill(tier, linear({cx - half, 0}, {cx + half, 0}, shade(g, 0.12f), shade(g, -0.12f)));
        // Snow resting on the lower edge of each tier.
        std::vector<Shape> snow;
        for (int k = -3; k <= 3; ++k)
            snow.push_back(circle({cx + k * half * 0.28f, bottom + f.w * 0.005f}, half * 0.11f));
        // Clipping to a slightly grown tier keeps the snow from hanging far below the edge while
        // letting it stand out a little.
        c.fill(intersect(unite(snow), inflate(tier, f.w * 0.01f)), hex(0xF4FAFF));
    }
}

void trashBin(Canvas& c) {
    Frame f = frame(c);
    Shape body = inflate(polygon({{f.len(0.2f), f.len(0.3f)},
                                  {f.len(0.8f), f.len(0.3f)},
                                  {f.len(0.72f), f.len(0.92f)},
                                  {f.len(0.28f), f.len(0.92f)}}),
                         f.len(0.03f));
    Shape lid = roundRect({f.len(0.12f), f.len(0.18f), f.len(0.88f), f.len(0.28f)}, f.len(0.04f));
    Shape knob = roundRect({f.len(0.4f), f.len(0.09f), f.len(0.6f), f.len(0.2f)}, f.len(0.04f));
    raised(c, body, hex(0x8FA3B8), f.len(0.04f));
    for (float x : {0.38f, 0.5f, 0.62f})
        c.fill(capsule(f.at(x, 0.42f), f.at(x + (x - 0.5f) * 0.15f, 0.82f), f.len(0.04f)), hex(0x6F8296));
    c.fill(knob, hex(0x6F8296));
    // The lid comes last to cover the knob's foot and the body's upper edge.
    raised(c, lid, hex(0xA3B6C9), 0);
}

void crack(Canvas& c, uint64_t seed) {
    Frame f = frame(c);
    Vec m = f.at(0.5f, 0.5f);
    // The same seed gives the same crack. Adding, removing or reordering draws changes the picture
    // for every seed.
    Rng rng(seed);
    std::vector<Shape> lines, rings;
    // uniform stays below 1, so this gives 7 to 10 rays.
    int rays = 7 + static_cast<int>(rng.uniform() * 4);
    std::vector<std::vector<Vec>> paths;
    for (int i = 0; i < rays; ++i) {
        // A ray strays at most 0.3 of a sector, so neighbours stay at least 0.4 of a sector apart
        // in base direction and keep their order, which the cross cracks rely on. With 8 rays that
        // is 18 of 45 degrees.
        float a = (i + rng.range(-0.3f, 0.3f)) * 2 * kPi / rays;
        std::vector<Vec> path{m};
        Vec p = m;
        float reach = f.len(rng.range(0.3f, 0.48f));
        int steps = 5;
        for (int k = 1; k <= steps; ++k) {
            // Each step wobbles around the ray's base angle, not the previous step's, so the bends
            // do not add up. The steps total reach, at most 0.48, so no ray leaves a square
            // picture.
            float aa = a + rng.range(-0.35f, 0.35f);
            p = p + Vec{std::cos(aa), std::sin(aa)} * (reach / steps);
            path.push_back(p);
        }
        paths.push_back(path);
        for (int k = 1; k < static_cast<int>(path.size()); ++k) {
            // Tapers from 0.018 at the first piece (1.2 - 0.2 = 1) to a fifth of that at the last.
            // Without the cast, k / steps would be integer division and give 0 until the end.
            float w = f.len(0.018f) * (1.2f - static_cast<float>(k) / steps);
            lines.push_back(capsule(path[k - 1], path[k], w));
        }
    }
    // Cross cracks linking neighbouring rays, the rings of a struck pane.
    for (int ringIndex = 1; ringIndex <= 2; ++ringIndex)
        for (int i = 0; i < rays; ++i) {
            if (rng.uniform() < 0.35f) continue;
            // The inner ring joins point 1 to point 1; the outer joins point 4 of one ray to point
            // 3 of the next, so it looks jagged. Paths hold 6 points, so these indices stay in
            // range, and the remainder links the last ray to the first.
            Vec a = paths[i][ringIndex * 2 - 1 + (ringIndex == 2)], b = paths[(i + 1) % rays][ringIndex * 2 - 1];
            rings.push_back(capsule(a, b, f.len(0.008f)));
        }
    Shape all = unite(unite(lines), unite(rings));
    // The wider dark rim goes under the white lines, so the crack shows on light backgrounds as
    // well. Uniting first keeps crossings from blending twice.
    c.fill(inflate(all, f.len(0.008f)), hex(0x5A7A90, 0.35f));
    c.fill(all, hex(0xFFFFFF, 0.95f));
    c.soft(circle(m, f.len(0.03f)), f.len(0.05f), hex(0xFFFFFF, 0.9f));
}

}  // namespace media::sprites
