// Canvas compositing: coverage from signed distances, straight-alpha "over" blending.
#include "tools/canvas.h"

#include <algorithm>
#include <cmath>

namespace media {

// Turns signed distance functions into anti-aliased pixels held as straight-alpha floats. fill and
// soft have visit walk the pixels around a shape's box, sample the distance at each pixel centre,
// turn it into coverage and pass that to blend, which paste uses too. Order matters: a later
// drawing goes over what px_ already holds, and clip cuts only what was drawn before it. rgba8
// rounds to bytes at the end and leaves the picture unchanged.
float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
float length(Vec a) { return std::sqrt(dot(a, a)); }
Vec rotate(Vec p, Vec c, float radians) {
    float s = std::sin(radians), k = std::cos(radians);
    Vec d = p - c;
    return {c.x + d.x * k - d.y * s, c.y + d.x * s + d.y * k};
}

Rgba hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}
Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba withAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }
Rgba shade(Rgba c, float amount) {
    // The target keeps c's own alpha, so mix moves only the colour: amount -0.25 takes a channel
    // of 0.8 to 0.6.
    Rgba target = amount > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    return mix(c, target, std::fabs(amount));
}

Paint solid(Rgba c) {
    return [c](Vec) { return c; };
}
Paint linear(Vec from, Vec to, Rgba c0, Rgba c1) {
    Vec d = to - from;
    // The floor keeps coincident ends from dividing by zero; the gradient is then c0 everywhere.
    float len2 = std::max(dot(d, d), 1e-6f);
    return [=](Vec p) { return mix(c0, c1, std::clamp(dot(p - from, d) / len2, 0.0f, 1.0f)); };
}
Paint radial(Vec centre, float radius, Rgba inner, Rgba outer) {
    return [=](Vec p) { return mix(inner, outer, std::clamp(length(p - centre) / radius, 0.0f, 1.0f)); };
}

Canvas::Canvas(int width, int height, int scale)
    : width_(width), height_(height), scale_(std::max(1, scale)),
      px_(static_cast<size_t>(width) * scale_ * height * scale_) {}

// Bounds are in picture units, the loop in pixels, end excluded. Box x 10 to 20 with grow 1 at
// scale 2 visits pixels 18 to 42, and pixel 18 is sampled at 9.25. Clamping to the canvas lets
// blend index px_ unchecked.
void Canvas::visit(Box box, float grow, const std::function<void(int, int, Vec)>& fn) {
    const float s = static_cast<float>(scale_);
    int x0 = std::max(0, static_cast<int>(std::floor((box.x0 - grow) * s)));
    int y0 = std::max(0, static_cast<int>(std::floor((box.y0 - grow) * s)));
    int x1 = std::min(pixelWidth(), static_cast<int>(std::ceil((box.x1 + grow) * s)) + 1);
    int y1 = std::min(pixelHeight(), static_cast<int>(std::ceil((box.y1 + grow) * s)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) fn(x, y, Vec{(x + 0.5f) / s, (y + 0.5f) / s});
}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    Rgba& d = px_[static_cast<size_t>(y) * pixelWidth() + x];
    float da = d.a * (1 - sa);
    // Above zero because of the early return, so the divisions hold even on an empty pixel.
    float oa = sa + da;
    d.r = (c.r * sa + d.r * da) / oa;
    d.g = (c.g * sa + d.g * da) / oa;
    d.b = (c.b * sa + d.b * da) / oa;
    d.a = oa;
}

void Canvas::fill(const Shape& shape, const Paint& paint, float opacity) {
    const float s = static_cast<float>(scale_);
    visit(shape.box, 1, [&](int x, int y, Vec p) {
        // A pixel is a square: a distance of half a pixel either side of the edge spans it.
        float cover = std::clamp(0.5f - shape.sdf(p) * s, 0.0f, 1.0f);
        if (cover > 0) blend(x, y, paint(p), cover * opacity);
    });
}

void Canvas::soft(const Shape& shape, float blur, Rgba colour, Vec offset) {
    Box b{shape.box.x0 + offset.x, shape.box.y0 + offset.y, shape.box.x1 + offset.x, shape.box.y1 + offset.y};
    visit(b, blur + 1, [&](int x, int y, Vec p) {
        float t = std::clamp((shape.sdf(p - offset) + blur) / (2 * blur), 0.0f, 1.0f);
        // Smoothstep falloff: full cover at distance -blur, half on the edge, none at +blur.
        float cover = 1 - t * t * (3 - 2 * t);
        if (cover > 0) blend(x, y, colour, cover);
    });
}

void Canvas::clip(const Shape& shape) {
    const float s = static_cast<float>(scale_);
    // Walks the whole canvas, not the shape's box, because pixels outside the box must lose their
    // alpha.
    for (int y = 0; y < pixelHeight(); ++y)
        for (int x = 0; x < pixelWidth(); ++x) {
            float cover = std::clamp(0.5f - shape.sdf(Vec{(x + 0.5f) / s, (y + 0.5f) / s}) * s, 0.0f, 1.0f);
            px_[static_cast<size_t>(y) * pixelWidth() + x].a *= cover;
        }
}

void Canvas::paste(const Canvas& other, int x, int y) {
    const int ox = x * scale_, oy = y * scale_;
    for (int j = 0; j < other.pixelHeight(); ++j)
        for (int i = 0; i < other.pixelWidth(); ++i) {
            // Pixels map one to one without resampling; parts beyond the edges are dropped.
            int tx = ox + i, ty = oy + j;
            if (tx >= 0 && ty >= 0 && tx < pixelWidth() && ty < pixelHeight()) blend(tx, ty, other.at(i, j), 1);
        }
}

std::vector<uint8_t> Canvas::rgba8() const {
    std::vector<uint8_t> out(px_.size() * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& c = px_[i];
        // Clipped pixels keep their colour in px_, so it is zeroed here.
        bool clear = c.a <= 0;
        out[i * 4 + 0] = clear ? 0 : byte(c.r);
        out[i * 4 + 1] = clear ? 0 : byte(c.g);
        out[i * 4 + 2] = clear ? 0 : byte(c.b);
        out[i * 4 + 3] = byte(c.a);
    }
    return out;
}

}  // namespace media
