// A floating-point RGBA picture with anti-aliased shape filling, for drawing sprites in code.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace media {

/// A point or offset in picture pixels; x to the right, y downwards.
struct Vec {
    float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
float dot(Vec a, Vec b);
float length(Vec a);
/// `p` turned by `radians` around `c` (clockwise on screen, since y points down).
Vec rotate(Vec p, Vec c, float radians);

/// Straight (not premultiplied) colour, each channel in [0, 1].
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};
/// Colour from 0xRRGGBB.
Rgba hex(uint32_t rgb, float alpha = 1.0f);
Rgba mix(Rgba a, Rgba b, float t);
Rgba withAlpha(Rgba c, float alpha);
/// Lighter (amount > 0) or darker (amount < 0) version of `c`.
Rgba shade(Rgba c, float amount);

/// Axis-aligned bounds in pixels.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// A signed distance field: negative inside, in pixels, with the bounds outside which it is
/// certainly positive (filling only visits those pixels).
struct Shape {
    std::function<float(Vec)> sdf;
    Box box;
};

/// Colour as a function of the position; lets shapes be filled with gradients.
using Paint = std::function<Rgba(Vec)>;
Paint solid(Rgba c);
Paint linear(Vec from, Vec to, Rgba c0, Rgba c1);
Paint radial(Vec centre, float radius, Rgba inner, Rgba outer);

// Drawings work in picture units: a canvas of `scale` 2 has twice the pixels each way and draws
// the same recipe with the finer detail, since every shape is a distance field.
class Canvas {
public:
    Canvas(int width, int height, int scale = 1);

    /// The size in picture units (what a drawing lays itself out in).
    int width() const { return width_; }
    int height() const { return height_; }
    int scale() const { return scale_; }
    int pixelWidth() const { return width_ * scale_; }
    int pixelHeight() const { return height_ * scale_; }
    /// One pixel, by pixel coordinates.
    Rgba at(int x, int y) const { return px_[static_cast<size_t>(y) * pixelWidth() + x]; }

    /// Composites `paint` over the picture where `shape` covers it; edges get their exact pixel
    /// coverage, so outlines are smooth at any size.
    void fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    void fill(const Shape& shape, Rgba colour) { fill(shape, solid(colour)); }
    /// A blurred copy of `shape`'s silhouette, moved by `offset`: drop shadows and glows.
    void soft(const Shape& shape, float blur, Rgba colour, Vec offset = {});
    /// Multiplies the alpha of every pixel by the coverage of `shape` (clips the picture to it).
    void clip(const Shape& shape);

    /// Composites `other` (of the same scale) over this picture with its top left corner at
    /// (x, y) picture units.
    void paste(const Canvas& other, int x, int y);

    /// 8-bit RGBA rows, top row first.
    std::vector<uint8_t> rgba8() const;

private:
    void blend(int x, int y, Rgba c, float coverage);
    void visit(Box box, float grow, const std::function<void(int, int, Vec)>& fn);

    int width_, height_, scale_;
    std::vector<Rgba> px_;
};

}  // namespace media
