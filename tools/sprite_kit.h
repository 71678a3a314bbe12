// Shared pieces of the sprite drawings: the palette, glyphs for icons and the common button and
// tile looks.
#pragma once

#include "tools/canvas.h"
#include "tools/shapes.h"

namespace media::kit {

// Soft palette used across the game.
namespace colour {
inline const Rgba coral = hex(0xFF8A80), mint = hex(0x7ED9B5), sky = hex(0x7EC8F2), lemon = hex(0xFFE07A),
                  lavender = hex(0xB9A3F0), peach = hex(0xFFB98A), pink = hex(0xFF9EC4), leaf = hex(0x8BD17C),
                  wood = hex(0xC89B6A), steel = hex(0xB8C4CE), gold = hex(0xF2C14E), red = hex(0xE8505B),
                  ink = hex(0x3D4A6B), white = hex(0xFFFFFF), cream = hex(0xFFF8EE);
}

/// Picture-relative measures: at(0.5, 0.5) is the centre, len(1) the shorter side.
struct Frame {
    float w, h, s;
    Vec at(float fx, float fy) const { return {fx * w, fy * h}; }
    float len(float f) const { return f * s; }
};
Frame frame(const Canvas& c);

// Glyphs: solid shapes centred on `c` and about `size` across, drawn in one colour on buttons.
Shape glyphArrowLeft(Vec c, float size);
Shape glyphChevronRight(Vec c, float size);
Shape glyphPlay(Vec c, float size);
Shape glyphLock(Vec c, float size);
Shape glyphNote(Vec c, float size);
Shape glyphSpeaker(Vec c, float size);
Shape glyphVibrate(Vec c, float size);
Shape glyphSnowflake(Vec c, float size);
Shape glyphCloudRain(Vec c, float size);
Shape glyphReset(Vec c, float size);
Shape glyphBulb(Vec c, float size);
Shape glyphAd(Vec c, float size);
Shape glyphHand(Vec c, float size);
Shape glyphGear(Vec c, float size);
Shape glyphCross(Vec c, float size);

/// A round, softly shaded button filling the picture, with `glyph` in white on it.
void roundButton(Canvas& c, Rgba base, const Shape& glyph);
/// A rounded square tile with a soft shadow; the backdrop of picker entries.
void tile(Canvas& c, Rgba base, float inset = 0.06f);
/// A shiny ball: a shaded body and a highlight.
void glossyBall(Canvas& c, Vec centre, float r, Rgba base);
/// Drops a soft shadow and fills `shape` with a top-to-bottom gradient around `base`.
void raised(Canvas& c, const Shape& shape, Rgba base, float shadow);

}  // namespace media::kit
