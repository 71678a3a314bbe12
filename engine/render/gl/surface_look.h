// How a material looks on screen: its colour, the rainbow switch, texture and blending.
#pragma once

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace eng {

struct SurfaceLook {
    // Multiplied with the vertex colours (the rainbow replaces its rgb, keeping its alpha).
    Color color = Color::white();
    // A hue gradient over the surface instead of a plain colour.
    bool rainbow = false;
    bool transparent = false;
};

// A material with one of the rainbow keywords ("_ISRAINBOW_OFF" as pop-its are authored, or
// "_ISRAINBOW_ON") shows the rainbow; without them, one with a "_NoRainBowColor" is drawn plainly
// in that colour (choosing a colour clears the keyword). Every other material uses its main colour.
SurfaceLook surfaceLook(const Material* material);

constexpr const char* kRainbowOffKeyword = "_ISRAINBOW_OFF";
constexpr const char* kRainbowOnKeyword = "_ISRAINBOW_ON";
constexpr const char* kPlainColorProperty = "_NoRainBowColor";

}  // namespace eng
