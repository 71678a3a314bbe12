// Buttons, icons, badges, panels and particles.
#include "tools/sprite_kit.h"
#include "tools/sprites.h"

namespace media::sprites {
using namespace kit;

// Paints small interface pictures and particle sprites onto a canvas the caller supplies, with
// most sizes taken as fractions of that canvas so one routine serves several resolutions. The
// functions share no state and can run in any order, but inside each the order of the calls is the
// stacking order: shadow or glow first, then the body, then outlines, highlights and glyphs. Here
// the icon selects a face colour and a glyph, and the qualified call hands both to the kit's
// function of the same name. The blank icon passes a circle of radius zero, so its button shows a
// bare face.
void roundButton(Canvas& c, Icon icon) {
    Frame f = frame(c);
    Vec m = f.at(0.5f, 0.48f);
    float s = f.len(0.46f);
    switch (icon) {
        case Icon::Return:
            return kit::roundButton(c, colour::coral, glyphArrowLeft(m, s));
        case Icon::Music:
            return kit::roundButton(c, colour::lavender, glyphNote(m, s));
        case Icon::Sound:
            return kit::roundButton(c, colour::sky, glyphSpeaker(m, s));
        case Icon::Vibrate:
            return kit::roundButton(c, colour::mint, glyphVibrate(m, s));
        case Icon::Snow:
            return kit::roundButton(c, hex(0x8FB8F0), glyphSnowflake(m, s));
        case Icon::Rain:
            return kit::roundButton(c, hex(0x6FA8DC), glyphCloudRain(m, s));
        case Icon::Reset:
            return kit::roundButton(c, colour::peach, glyphReset(m, s));
        case Icon::Help:
            return kit::roundButton(c, colour::gold, glyphBulb(m, s));
        case Icon::Blank:
            return kit::roundButton(c, colour::sky, circle(m, 0));
        case Icon::Settings:
            return kit::roundButton(c, hex(0xA7B4C8), glyphGear(m, s));
        case Icon::Close:
            return kit::roundButton(c, colour::coral, glyphCross(m, s));
    }
}

void toggleSwitch(Canvas& c, bool on) {
    Frame f = frame(c);
    const float pad = f.h * 0.1f;
    // The lower margin is 1.4 times the others, which leaves room for the shadow that falls
    // downwards. At height 100 the pad is 10, so the track runs from 10 to 86 and its end radius
    // is 38.
    Box box{pad, pad, f.w - pad, f.h - pad * 1.4f};
    const float r = (box.y1 - box.y0) / 2;
    Shape track = roundRect(box, r);
    c.soft(track, pad * 0.5f, hex(0x2A3350, 0.2f), {0, pad * 0.3f});
    Rgba base = on ? colour::mint : hex(0xD9D4CE);
    c.fill(track, linear({0, box.y0}, {0, box.y1}, shade(base, -0.12f), shade(base, 0.08f)));
    // The inset exceeds the line width, so the dark rim stays within the track's own edge.
    c.fill(outline(inflate(track, -pad * 0.15f), pad * 0.12f), withAlpha(shade(base, -0.25f), 0.5f));
    // The knob's centre sits one end radius from the left or right edge, which makes it concentric
    // with that rounded end. With a track from 10 to 190 and radius 38, off is 48 and on is 152.
    // The knob's own radius is only 0.82 of that, so a rim of track stays visible around it.
    Vec knob{on ? box.x1 - r : box.x0 + r, (box.y0 + box.y1) / 2};
    Shape k = circle(knob, r * 0.82f);
    c.soft(k, pad * 0.4f, hex(0x2A3350, 0.3f), {0, pad * 0.25f});
    c.fill(k, linear({0, knob.y - r}, {0, knob.y + r}, colour::white, hex(0xEDE8E2)));
}

void continueButton(Canvas& c) {
    Frame f = frame(c);
    // The top and bottom margins, 0.08 and 0.14, add up to the 0.22 in the radius. The radius is
    // therefore half the pill's height and the ends are full semicircles; change one margin and
    // the radius has to follow.
    Shape pill =
        roundRect({f.len(0.08f), f.len(0.08f), f.w - f.len(0.08f), f.h - f.len(0.14f)}, (f.h - f.len(0.22f)) / 2);
    raised(c, pill, hex(0x6CCB8F), f.len(0.05f));
    // The gloss covers the upper half of the pill. Its own corners are rounded differently, so the
    // intersection keeps it from spilling past the pill's ends.
    c.fill(intersect(roundRect({pill.box.x0 + f.len(0.08f), pill.box.y0 + f.len(0.05f), pill.box.x1 - f.len(0.08f),
                                (pill.box.y0 + pill.box.y1) / 2},
                               f.len(0.2f)),
                     pill),
           hex(0xFFFFFF, 0.18f));
    Vec m{f.w * 0.5f, (pill.box.y0 + pill.box.y1) / 2};
    c.fill(glyphChevronRight({m.x - f.len(0.22f), m.y}, f.len(0.42f)), colour::white);
    // The second chevron is more transparent than the first, so the pair fades in the direction it
    // points.
    c.fill(glyphChevronRight({m.x + f.len(0.12f), m.y}, f.len(0.42f)), hex(0xFFFFFF, 0.7f));
}

void videoIcon(Canvas& c) {
    Frame f = frame(c);
    Shape body = roundRect({f.len(0.08f), f.len(0.18f), f.len(0.92f), f.len(0.82f)}, f.len(0.16f));
    raised(c, body, colour::red, f.len(0.04f));
    c.fill(glyphPlay(f.at(0.53f, 0.5f), f.len(0.46f)), colour::white);
}

void lockIcon(Canvas& c) {
    Frame f = frame(c);
    Shape lock = glyphLock(f.at(0.5f, 0.5f), f.len(0.84f));
    c.soft(lock, f.len(0.04f), hex(0x2A3350, 0.3f), {0, f.len(0.03f)});
    c.fill(lock, linear(f.at(0, 0.1f), f.at(0, 0.95f), hex(0xFFD66B), hex(0xE0A43A)));
    c.fill(outline(lock, f.len(0.025f)), hex(0x9C6B1E, 0.6f));
}

void adBadge(Canvas& c) {
    Frame f = frame(c);
    // The one pixel margin is fixed while the radius scales. At height 40 the shape is 38 tall and
    // the radius 18, just short of a full half-round end.
    Shape pill = roundRect({1, 1, f.w - 1, f.h - 1}, f.h * 0.45f);
    c.fill(pill, linear({0, 0}, {0, f.h}, hex(0xFFB357), hex(0xFF8A3D)));
    c.fill(glyphAd(f.at(0.5f, 0.5f), f.h * 0.95f), colour::white);
}

void countBadge(Canvas& c) {
    Frame f = frame(c);
    Shape pill = roundRect({1, 1, f.w - 1, f.h - 1}, f.h * 0.45f);
    c.fill(pill, hex(0x3D4A6B, 0.78f));
    // Inset and line width are plain pixels here, so the rim keeps its thickness whatever the
    // badge's size.
    c.fill(outline(inflate(pill, -2), 2), hex(0xFFFFFF, 0.5f));
}

void coin(Canvas& c) {
    Frame f = frame(c);
    Vec m = f.at(0.5f, 0.5f);
    float r = f.len(0.44f);
    c.soft(circle(m, r), f.len(0.03f), hex(0x6B4A10, 0.3f), {0, f.len(0.03f)});
    c.fill(circle(m, r), linear({0, m.y - r}, {0, m.y + r}, hex(0xFFE07A), hex(0xE0A43A)));
    c.fill(ring(m, r * 0.8f, f.len(0.04f)), hex(0xC98A22, 0.7f));
    Shape s = star(m, r * 0.5f, r * 0.22f, 5);
    // A darker copy of the star, shifted down slightly, goes under the bright one; only its lower
    // edges remain visible, which makes the star look embossed.
    c.fill(moved(s, {0, f.len(0.02f)}), hex(0xB5781A, 0.6f));
    c.fill(s, hex(0xFFF1B8));
}

void panel(Canvas& c) {
    Frame f = frame(c);
    // The bottom margin is larger than the top one because the shadow below is shifted downwards.
    Shape body = roundRect({f.len(0.06f), f.len(0.05f), f.w - f.len(0.06f), f.h - f.len(0.08f)}, f.len(0.16f));
    c.soft(body, f.len(0.05f), hex(0x2A3350, 0.25f), {0, f.len(0.025f)});
    c.fill(body, colour::cream);
    c.fill(outline(inflate(body, -f.len(0.03f)), f.len(0.012f)), hex(0xE8D9C4));
}

void pickerTile(Canvas& c, bool selected) {
    tile(c, colour::white);
    if (selected) {
        // The selection frame goes on after the tile, since the tile's fill would otherwise cover
        // it. Its box has its own margins, so a change to the tile's outline must be repeated
        // here.
        Frame f = frame(c);
        Shape t = roundRect({f.len(0.04f), f.len(0.04f), f.w - f.len(0.04f), f.h - f.len(0.064f)}, f.len(0.18f));
        c.fill(outline(t, f.len(0.05f)), hex(0xFFB357));
    }
}

void tapHint(Canvas& c) {
    Frame f = frame(c);
    // The rings are centred on this point while the hand has a separate centre further down.
    // Nothing links the two, so moving or resizing the hand means adjusting this point as well.
    Vec tip = f.at(0.42f, 0.3f);
    c.fill(ring(tip, f.len(0.17f), f.len(0.035f)), hex(0xFFFFFF, 0.8f));
    c.fill(ring(tip, f.len(0.27f), f.len(0.025f)), hex(0xFFFFFF, 0.45f));
    Shape hand = glyphHand(f.at(0.5f, 0.58f), f.len(0.6f));
    c.soft(hand, f.len(0.03f), hex(0x2A3350, 0.3f), {0, f.len(0.02f)});
    c.fill(hand, hex(0xFFE3CF));
    c.fill(outline(hand, f.len(0.02f)), hex(0xC98C6E));
}

void levelBanner(Canvas& c) {
    Frame f = frame(c);
    Shape ribbon = roundRect({f.len(0.2f), f.len(0.12f), f.w - f.len(0.2f), f.h - f.len(0.2f)}, f.len(0.2f));
    // Each tail is a five-point polygon whose last point lies 0.18 inwards from the outer edge,
    // cutting the swallowtail notch. The second polygon mirrors the first about the vertical
    // middle. The tails reach in to 0.45 while the ribbon starts at 0.2, so the ribbon painted
    // afterwards hides their inner ends.
    Shape tails = unite(polygon({{0, f.len(0.3f)},
                                 {f.len(0.45f), f.len(0.3f)},
                                 {f.len(0.45f), f.h - f.len(0.06f)},
                                 {0, f.h - f.len(0.06f)},
                                 {f.len(0.18f), f.h * 0.6f}}),
                        polygon({{f.w, f.len(0.3f)},
                                 {f.w - f.len(0.45f), f.len(0.3f)},
                                 {f.w - f.len(0.45f), f.h - f.len(0.06f)},
                                 {f.w, f.h - f.len(0.06f)},
                                 {f.w - f.len(0.18f), f.h * 0.6f}}));
    c.fill(tails, hex(0xE07A8A));
    raised(c, ribbon, colour::pink, f.len(0.06f));
}

void white(Canvas& c) {
    c.fill(rect({0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())}), colour::white);
}

void spark(Canvas& c) {
    Frame f = frame(c);
    Vec m = f.at(0.5f, 0.5f);
    c.soft(circle(m, f.len(0.12f)), f.len(0.2f), hex(0xFFD36B, 0.7f));
    c.fill(inflate(star(m, f.len(0.46f), f.len(0.07f), 4), f.len(0.01f)), hex(0xFFF3C4));
    c.fill(circle(m, f.len(0.1f)), colour::white);
}

void smoke(Canvas& c) {
    Frame f = frame(c);
    // Two overlapping soft discs, the smaller one paler and off centre, keep the puff from looking
    // like a plain round blur.
    c.soft(circle(f.at(0.5f, 0.5f), f.len(0.2f)), f.len(0.22f), hex(0xD8D2CA, 0.85f));
    c.soft(circle(f.at(0.38f, 0.42f), f.len(0.12f)), f.len(0.14f), hex(0xEEEAE4, 0.6f));
}

void glow(Canvas& c) {
    Frame f = frame(c);
    Vec m = f.at(0.5f, 0.5f);
    c.soft(ring(m, f.len(0.3f), f.len(0.06f)), f.len(0.1f), hex(0x7FD6FF, 0.8f));
    c.soft(circle(m, f.len(0.06f)), f.len(0.18f), hex(0xCFF1FF, 0.7f));
}

void snowDot(Canvas& c) {
    Frame f = frame(c);
    c.soft(circle(f.at(0.5f, 0.5f), f.len(0.22f)), f.len(0.2f), hex(0xFFFFFF, 0.95f));
}

void raindrop(Canvas& c) {
    Frame f = frame(c);
    // The end centres lie half a width from the top and bottom, so the capsule fills the canvas
    // exactly: at 8 by 40 they are at 4 and 36 with radius 4. The canvas must be at least as tall
    // as it is wide, or the centres swap order.
    Shape drop = capsule({f.w / 2, f.w / 2}, {f.w / 2, f.h - f.w / 2}, f.w * 0.5f);
    // Both stops use the same colour and differ only in opacity, so the streak fades out towards
    // the top without changing hue.
    c.fill(drop, linear({0, 0}, {0, f.h}, hex(0xCFE8FF, 0.0f), hex(0xCFE8FF, 0.9f)));
}

void starParticle(Canvas& c) {
    Frame f = frame(c);
    Vec m = f.at(0.5f, 0.52f);
    c.soft(circle(m, f.len(0.15f)), f.len(0.2f), hex(0xFFE07A, 0.6f));
    // Growing the star by 0.04 brings its reach to about 0.42 from the centre, which still fits
    // inside a square canvas.
    c.fill(inflate(star(m, f.len(0.38f), f.len(0.17f), 5), f.len(0.04f)), hex(0xFFE58A));
    c.fill(circle({m.x - f.len(0.08f), m.y - f.len(0.08f)}, f.len(0.06f)), hex(0xFFFFFF, 0.7f));
}

}  // namespace media::sprites
