// Triangles for the overlay UI: images (simple, nine-slice, filled) and glyph quads, in screen pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_system.h"

namespace eng {

// One UI vertex as the GPU reads it (20 bytes).
struct UiVertex {
    Vec2 position;  // screen pixels, origin bottom left
    Vec2 uv;
    std::array<uint8_t, 4> color;
    // x: 255 takes the alpha from the texture's red channel (glyph atlases); y: 255 draws grey.
    std::array<uint8_t, 4> mode;
};

std::array<uint8_t, 4> packColor(const Color& c);

// A parallelogram on screen given by its corners (bottom left, top left, top right, bottom
// right); local points (0..1, 0..1) map into it, so rotation and scale carry over.
struct UiFrame {
    Vec2 origin, xAxis, yAxis;
    explicit UiFrame(const std::array<Vec2, 4>& corners)
        : origin(corners[0]), xAxis(corners[3] - corners[0]), yAxis(corners[1] - corners[0]) {}
    Vec2 at(float u, float v) const { return origin + xAxis * u + yAxis * v; }
    float width() const { return glm::length(xAxis); }
    float height() const { return glm::length(yAxis); }
};

// Appends two triangles for the local box [x0,x1]x[y0,y1] (0..1) with its uv box.
void appendQuad(std::vector<UiVertex>& out, const UiFrame& frame, Vec4 local, Vec4 uv, std::array<uint8_t, 4> color,
                std::array<uint8_t, 4> mode);

// Appends an image's triangles. `textureSize` is the sprite's size in pixels (zero for plain
// colour images, which draw as one quad). Sliced images draw their borders at the sprite's
// border in canvas units (cmd.unitScale pixels each; shrunk when the rect is smaller); filled ones cut horizontally from the left, vertically from
// the bottom, or radially clockwise from the bottom; preserveAspect fits the sprite inside.
void appendImage(std::vector<UiVertex>& out, const UiDrawCommand& cmd, Vec2 textureSize, Color color, bool grey);

}  // namespace eng
