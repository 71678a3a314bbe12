// Closed 2D outlines (polygons given by their corners, last joined to first): making them and
// asking where a point lies, for meshes cut or extruded from a shape.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace eng::polygon2d {

// `samples` points around the origin, counter-clockwise from +x, each at `radius(angle)`:
// any outline that is star-shaped about the origin (circle, flower, rounded star).
std::vector<Vec2> radial(int samples, const std::function<float(float angle)>& radius);
// Positive when the outline runs counter-clockwise.
float signedArea(const std::vector<Vec2>& outline);
// Reverses a clockwise outline so that it runs counter-clockwise.
void makeCounterClockwise(std::vector<Vec2>& outline);
// Even-odd rule, so it holds for outlines that are not convex.
bool contains(const std::vector<Vec2>& outline, Vec2 p);
// The distance from `p` to the nearest edge.
float edgeDistance(const std::vector<Vec2>& outline, Vec2 p);

}  // namespace eng::polygon2d
