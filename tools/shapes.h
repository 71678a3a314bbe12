// Signed-distance shapes and their combinations, the vocabulary the sprite drawings are made of.
#pragma once

#include <numbers>
#include <vector>

#include "tools/canvas.h"

namespace media {

inline constexpr float kPi = std::numbers::pi_v<float>;

Shape circle(Vec centre, float radius);
Shape ellipse(Vec centre, float rx, float ry);
Shape rect(Box b);
Shape roundRect(Box b, float radius);
/// A line from `a` to `b` with round ends, `width` thick.
Shape capsule(Vec a, Vec b, float width);
/// Any simple polygon (either winding), points in order.
Shape polygon(std::vector<Vec> points);
/// A star with `points` tips; `turn` rotates it (radians, 0: one tip straight up).
Shape star(Vec centre, float outer, float inner, int points, float turn = 0);
/// A heart whose bounds are about `size` wide, centred on `centre`.
Shape heart(Vec centre, float size);
/// A circle outline `width` thick.
Shape ring(Vec centre, float radius, float width);
/// Part of a ring from angle `from` to `to` (radians, clockwise from +x on screen), round ends.
Shape arc(Vec centre, float radius, float width, float from, float to);

Shape unite(const Shape& a, const Shape& b);
Shape unite(const std::vector<Shape>& shapes);
Shape subtract(const Shape& a, const Shape& cut);
Shape intersect(const Shape& a, const Shape& b);
/// Grows the shape by `r` pixels (negative: shrinks); rounds its corners.
Shape inflate(const Shape& s, float r);
/// The outline of `s`, `width` thick, centred on its edge.
Shape outline(const Shape& s, float width);
/// `s` turned by `radians` around `pivot`.
Shape turned(const Shape& s, Vec pivot, float radians);
/// `s` moved by `offset`.
Shape moved(const Shape& s, Vec offset);

}  // namespace media
