// How a material looks on screen: its colour, the rainbow switch, texture and blending.
#pragma once

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/material_looks.h"

namespace eng {

struct SurfaceLook {
    // Multiplied with the vertex colours (the rainbow replaces its rgb, keeping its alpha).
    Color color = Color::white();
    // A hue gradient over the surface instead of a plain colour.
    bool rainbow = false;
    bool transparent = false;
};

// A material with one of the table's rainbow keywords shows the rainbow in its main colour's
// alpha; without them, one with the table's plain colour property is drawn in that colour. Every
// other material uses its main colour.
SurfaceLook surfaceLook(const Material* material, const MaterialLooks& looks);

}  // namespace eng
