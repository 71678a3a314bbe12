// Glyphs and common looks shared by the sprite drawings.
#include "tools/sprite_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media::kit {

// Glyphs and looks split the work in two. The glyph functions only build geometry: they join or
// cut simple shapes whose coordinates are fractions of the size around a centre, with y growing
// downwards, and return one solid Shape without touching a canvas. The looks (buttons, tiles,
// balls) paint such shapes onto a Canvas in layers, shadow first and highlights last, so the order
// of their calls is the stacking order. They take their measures from the canvas through frame(),
// and nothing is kept between calls.
Frame frame(const Canvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    return {w, h, std::min(w, h)};
}

// Shaft and barbs all start at the same tip, so the joint stays closed at any size. For s = 100
// the barbs run 33 back and 34 up or down, close to 45 degrees.
Shape glyphArrowLeft(Vec c, float s) {
    float t = s * 0.16f;
    Vec tip{c.x - s * 0.38f, c.y};
    return unite({capsule(tip, {c.x + s * 0.38f, c.y}, t), capsule(tip, {c.x - s * 0.05f, c.y - s * 0.34f}, t),
                  capsule(tip, {c.x - s * 0.05f, c.y + s * 0.34f}, t)});
}

Shape glyphChevronRight(Vec c, float s) {
    float t = s * 0.18f;
    Vec tip{c.x + s * 0.2f, c.y};
    return unite(capsule({c.x - s * 0.16f, c.y - s * 0.36f}, tip, t),
                 capsule({c.x - s * 0.16f, c.y + s * 0.36f}, tip, t));
}

Shape glyphPlay(Vec c, float s) {
    // The corners are pulled inwards by multiples of r and inflate() then grows the triangle by r,
    // which rounds them. For s = 100, r is 7: the left edge moves from -30 to -23 and returns to
    // -30.
    float r = s * 0.07f;
    return inflate(polygon({{c.x - s * 0.3f + r, c.y - s * 0.4f + 1.4f * r},
                            {c.x + s * 0.42f - 1.6f * r, c.y},
                            {c.x - s * 0.3f + r, c.y + s * 0.4f - 1.4f * r}}),
                   r);
}

Shape glyphLock(Vec c, float s) {
    Shape body = roundRect({c.x - s * 0.36f, c.y - s * 0.06f, c.x + s * 0.36f, c.y + s * 0.46f}, s * 0.1f);
    // With y pointing down, angles from pi to 2 pi are the upper half of the circle. The legs run
    // on from the arc's ends to c.y, below the body's top edge at -0.06 s, so shackle and body
    // join without a gap.
    Shape shackle = unite({arc({c.x, c.y - s * 0.2f}, s * 0.22f, s * 0.12f, kPi, 2 * kPi),
                           capsule({c.x - s * 0.22f, c.y - s * 0.2f}, {c.x - s * 0.22f, c.y}, s * 0.12f),
                           capsule({c.x + s * 0.22f, c.y - s * 0.2f}, {c.x + s * 0.22f, c.y}, s * 0.12f)});
    // The keyhole is cut out rather than painted, so whatever lies behind the glyph shows through
    // it.
    Shape hole = unite(circle({c.x, c.y + s * 0.15f}, s * 0.07f),
                       capsule({c.x, c.y + s * 0.15f}, {c.x, c.y + s * 0.3f}, s * 0.06f));
    return subtract(unite(body, shackle), hole);
}

Shape glyphNote(Vec c, float s) {
    // Each head turns about its own centre, so it tilts without moving off its stem. The
    // right-hand head and stem sit 0.08 s higher than the left, and the beam climbs by the same
    // amount to meet both stem tops.
    Shape h1 = turned(ellipse({c.x - s * 0.22f, c.y + s * 0.28f}, s * 0.15f, s * 0.11f),
                      {c.x - s * 0.22f, c.y + s * 0.28f}, -0.4f);
    Shape h2 = turned(ellipse({c.x + s * 0.26f, c.y + s * 0.2f}, s * 0.15f, s * 0.11f),
                      {c.x + s * 0.26f, c.y + s * 0.2f}, -0.4f);
    float t = s * 0.08f;
    Shape stem1 = capsule({c.x - s * 0.09f, c.y + s * 0.26f}, {c.x - s * 0.09f, c.y - s * 0.3f}, t);
    Shape stem2 = capsule({c.x + s * 0.39f, c.y + s * 0.18f}, {c.x + s * 0.39f, c.y - s * 0.38f}, t);
    Shape beam = capsule({c.x - s * 0.09f, c.y - s * 0.32f}, {c.x + s * 0.39f, c.y - s * 0.4f}, s * 0.14f);
    return unite({h1, h2, stem1, stem2, beam});
}

Shape glyphSpeaker(Vec c, float s) {
    Shape box = roundRect({c.x - s * 0.42f, c.y - s * 0.14f, c.x - s * 0.2f, c.y + s * 0.14f}, s * 0.03f);
    Shape cone = inflate(polygon({{c.x - s * 0.22f, c.y - s * 0.13f},
                                  {c.x + s * 0.02f, c.y - s * 0.34f},
                                  {c.x + s * 0.02f, c.y + s * 0.34f},
                                  {c.x - s * 0.22f, c.y + s * 0.13f}}),
                         s * 0.02f);
    // Both waves are centred on the mouth of the cone. Their angles lie either side of zero, about
    // 46 and 49 degrees each way, so they open to the right.
    Vec o{c.x + s * 0.02f, c.y};
    return unite({box, cone, arc(o, s * 0.18f, s * 0.07f, -0.8f, 0.8f), arc(o, s * 0.34f, s * 0.07f, -0.85f, 0.85f)});
}

Shape glyphVibrate(Vec c, float s) {
    Shape phone = subtract(roundRect({c.x - s * 0.17f, c.y - s * 0.34f, c.x + s * 0.17f, c.y + s * 0.34f}, s * 0.07f),
                           roundRect({c.x - s * 0.1f, c.y - s * 0.25f, c.x + s * 0.1f, c.y + s * 0.2f}, s * 0.02f));
    std::vector<Shape> parts{phone};
    float t = s * 0.06f;
    // The sign mirrors one zigzag to both sides of the phone. Each stroke begins where the last
    // one ended, so the four form an unbroken line from -0.22 s to 0.22 s.
    for (int side : {-1, 1}) {
        float x0 = c.x + side * s * 0.27f, x1 = c.x + side * s * 0.4f;
        parts.push_back(capsule({x0, c.y - s * 0.22f}, {x1, c.y - s * 0.11f}, t));
        parts.push_back(capsule({x1, c.y - s * 0.11f}, {x0, c.y}, t));
        parts.push_back(capsule({x0, c.y}, {x1, c.y + s * 0.11f}, t));
        parts.push_back(capsule({x1, c.y + s * 0.11f}, {x0, c.y + s * 0.22f}, t));
    }
    return unite(parts);
}

Shape glyphSnowflake(Vec c, float s) {
    std::vector<Shape> parts;
    float t = s * 0.08f, r = s * 0.44f;
    for (int i = 0; i < 6; ++i) {
        // Six arms 60 degrees apart; starting at a quarter turn makes one pair of arms vertical.
        float a = kPi / 2 + i * kPi / 3;
        Vec dir{std::cos(a), std::sin(a)};
        Vec tip = c + dir * r;
        parts.push_back(capsule(c, tip, t));
        Vec mid = c + dir * (r * 0.6f);
        for (float side : {-1.0f, 1.0f}) {
            float b = a + side * 0.75f;
            // Twigs leave at 60% of the arm, about 43 degrees to either side. They reach roughly
            // 0.6 + 0.32 * cos(0.75) = 0.83 of its length, so the arm's tip still stands out.
            parts.push_back(capsule(mid, mid + Vec{std::cos(b), std::sin(b)} * (r * 0.32f), t * 0.85f));
        }
    }
    return unite(parts);
}

Shape glyphCloudRain(Vec c, float s) {
    Shape cloud = unite({circle({c.x - s * 0.16f, c.y - s * 0.08f}, s * 0.17f),
                         circle({c.x + s * 0.06f, c.y - s * 0.18f}, s * 0.21f),
                         circle({c.x + s * 0.25f, c.y - s * 0.04f}, s * 0.14f),
                         roundRect({c.x - s * 0.33f, c.y - s * 0.08f, c.x + s * 0.39f, c.y + s * 0.1f}, s * 0.09f)});
    std::vector<Shape> parts{cloud};
    for (int i = 0; i < 3; ++i) {
        float x = c.x - s * 0.18f + i * s * 0.18f;
        parts.push_back(capsule({x, c.y + s * 0.2f}, {x - s * 0.06f, c.y + s * 0.38f}, s * 0.07f));
    }
    return unite(parts);
}

Shape glyphReset(Vec c, float s) {
    float r = s * 0.3f;
    // The arc runs from -63 to 243 degrees, leaving a 54 degree gap centred on the top. The arrow
    // head is placed with the same start angle, so a change to one must be made to the other.
    Shape ringPart = arc(c, r, s * 0.12f, -kPi * 0.35f, kPi * 1.35f);
    Vec end{c.x + r * std::cos(-kPi * 0.35f), c.y + r * std::sin(-kPi * 0.35f)};
    Shape head = inflate(polygon({{end.x - s * 0.16f, end.y - s * 0.12f},
                                  {end.x + s * 0.16f, end.y - s * 0.14f},
                                  {end.x + s * 0.02f, end.y + s * 0.14f}}),
                         s * 0.02f);
    return unite(ringPart, head);
}

Shape glyphBulb(Vec c, float s) {
    Shape glass = unite(circle({c.x, c.y - s * 0.1f}, s * 0.28f), polygon({{c.x - s * 0.2f, c.y + s * 0.06f},
                                                                           {c.x + s * 0.2f, c.y + s * 0.06f},
                                                                           {c.x + s * 0.12f, c.y + s * 0.2f},
                                                                           {c.x - s * 0.12f, c.y + s * 0.2f}}));
    Shape base = unite(roundRect({c.x - s * 0.13f, c.y + s * 0.24f, c.x + s * 0.13f, c.y + s * 0.31f}, s * 0.03f),
                       roundRect({c.x - s * 0.1f, c.y + s * 0.34f, c.x + s * 0.1f, c.y + s * 0.42f}, s * 0.04f));
    return unite(glass, base);
}

Shape glyphAd(Vec c, float s) {
    float t = s * 0.11f, h = s * 0.26f;
    float ax = c.x - s * 0.2f;
    Shape a = unite({capsule({ax - s * 0.14f, c.y + h}, {ax, c.y - h}, t),
                     capsule({ax, c.y - h}, {ax + s * 0.14f, c.y + h}, t),
                     capsule({ax - s * 0.07f, c.y + h * 0.3f}, {ax + s * 0.07f, c.y + h * 0.3f}, t * 0.9f)});
    float dx = c.x + s * 0.08f;
    // The bowl is a ring with its left part clipped away at the stem. Its centre lies slightly
    // right of the stem, and the two short dEdges strokes bridge that offset at top and bottom.
    Shape d = unite(
        capsule({dx, c.y - h}, {dx, c.y + h}, t),
        intersect(ring({dx + s * 0.02f, c.y}, h, t), rect({dx, c.y - h - t, dx + h + t + s * 0.05f, c.y + h + t})));
    Shape dEdges = unite(capsule({dx, c.y - h}, {dx + s * 0.04f, c.y - h}, t),
                         capsule({dx, c.y + h}, {dx + s * 0.04f, c.y + h}, t));
    return unite({a, d, dEdges});
}

Shape glyphHand(Vec c, float s) {
    float f = s * 0.13f;
    Shape finger = capsule({c.x - s * 0.05f, c.y - s * 0.38f}, {c.x - s * 0.05f, c.y + s * 0.05f}, f);
    Shape palm = roundRect({c.x - s * 0.14f, c.y - s * 0.02f, c.x + s * 0.3f, c.y + s * 0.42f}, s * 0.12f);
    Shape knuckles = unite({capsule({c.x + s * 0.07f, c.y - s * 0.06f}, {c.x + s * 0.07f, c.y + s * 0.05f}, f),
                            capsule({c.x + s * 0.19f, c.y - s * 0.02f}, {c.x + s * 0.19f, c.y + s * 0.08f}, f)});
    Shape thumb = capsule({c.x - s * 0.26f, c.y + s * 0.06f}, {c.x - s * 0.1f, c.y + s * 0.22f}, f);
    return unite({finger, palm, knuckles, thumb});
}

Shape glyphGear(Vec c, float s) {
    std::vector<Shape> parts{circle(c, s * 0.3f)};
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        float a = 2 * kPi * float(i) / float(teeth);
        Vec dir{std::cos(a), std::sin(a)};
        // Teeth start at 0.22 s, inside the disc of radius 0.3 s, so their rounded inner ends are
        // buried and only the outer ends show.
        parts.push_back(capsule({c.x + dir.x * s * 0.22f, c.y + dir.y * s * 0.22f},
                                {c.x + dir.x * s * 0.38f, c.y + dir.y * s * 0.38f}, s * 0.16f));
    }
    return subtract(unite(parts), circle(c, s * 0.13f));
}

Shape glyphCross(Vec c, float s) {
    float d = s * 0.28f, t = s * 0.16f;
    return unite(capsule({c.x - d, c.y - d}, {c.x + d, c.y + d}, t),
                 capsule({c.x - d, c.y + d}, {c.x + d, c.y - d}, t));
}

void raised(Canvas& c, const Shape& shape, Rgba base, float shadow) {
    // Zero means no shadow, for parts lying directly on another one. Otherwise the value sets the
    // blur, and the drop is 0.6 of it.
    if (shadow > 0) c.soft(shape, shadow, hex(0x2A3350, 0.22f), {0, shadow * 0.6f});
    // The gradient follows the shape's own bounding box, so a small part gets the full
    // light-to-dark range wherever it sits in the picture.
    c.fill(shape, linear({0, shape.box.y0}, {0, shape.box.y1}, shade(base, 0.18f), shade(base, -0.08f)));
}

void roundButton(Canvas& c, Rgba base, const Shape& glyph) {
    Frame f = frame(c);
    // The circle sits a little above the middle to leave room for its shadow: in a 100 pixel
    // square it spans 6 to 90 from the top. The glyph is not repositioned, so the caller must
    // build it in this canvas's coordinates.
    Vec mid = f.at(0.5f, 0.48f);
    float r = f.len(0.42f);
    Shape body = circle(mid, r);
    c.soft(body, f.len(0.04f), hex(0x2A3350, 0.25f), {0, f.len(0.03f)});
    c.fill(body, linear({0, mid.y - r}, {0, mid.y + r}, shade(base, 0.2f), shade(base, -0.12f)));
    c.fill(ring(mid, r - f.len(0.015f), f.len(0.03f)), withAlpha(shade(base, -0.2f), 0.5f));
    c.fill(intersect(ellipse({mid.x, mid.y - r * 0.5f}, r * 0.7f, r * 0.38f), body), hex(0xFFFFFF, 0.18f));
    // A darker copy goes down first, slightly lower; the white glyph then covers all but a thin
    // lower edge, which reads as relief.
    c.fill(moved(glyph, {0, f.len(0.015f)}), withAlpha(shade(base, -0.35f), 0.45f));
    c.fill(glyph, colour::white);
}

void tile(Canvas& c, Rgba base, float inset) {
    Frame f = frame(c);
    // The bottom margin is 1.4 times the others to make room for the shadow: with a shorter side
    // of 100 and the default inset, 8.4 against 6.
    Shape t = roundRect({f.len(inset), f.len(inset), f.w - f.len(inset), f.h - f.len(inset) * 1.4f}, f.len(0.16f));
    raised(c, t, base, f.len(0.035f));
    c.fill(outline(inflate(t, -f.len(0.012f)), f.len(0.02f)), hex(0xFFFFFF, 0.5f));
}

void glossyBall(Canvas& c, Vec centre, float r, Rgba base) {
    Shape body = circle(centre, r);
    // The gradient is centred up and to the left, 0.53 r from the middle. The farthest point of
    // the ball is thus 1.53 r away, within the 1.6 r radius, so the shading keeps changing right
    // to the rim. No drop shadow is painted here; callers that want one draw it first.
    c.fill(body, radial({centre.x - r * 0.35f, centre.y - r * 0.4f}, r * 1.6f, shade(base, 0.35f), shade(base, -0.3f)));
    c.fill(intersect(ellipse({centre.x - r * 0.3f, centre.y - r * 0.42f}, r * 0.38f, r * 0.24f), body),
           hex(0xFFFFFF, 0.55f));
    c.fill(circle({centre.x + r * 0.38f, centre.y + r * 0.38f}, r * 0.1f), hex(0xFFFFFF, 0.2f));
}

}  // namespace media::kit
