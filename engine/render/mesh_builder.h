// Procedural meshes for content authors: primitives centred on the origin, and merging.
// Shapes built from outlines and profiles are in mesh_shapes.h.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/mesh.h"

namespace eng::meshes {

// Segment counts are clamped to sensible minimums. Every builder fills positions, normals, uvs,
// indices and bounds; colours stay empty unless asked for.
std::shared_ptr<Mesh> box(const Vec3& size = {1, 1, 1});
std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along y; `height` is the whole length, caps included (at least 2 * radius).
std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
// Along y, with caps.
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// In the xz plane around y.
std::shared_ptr<Mesh> torus(float majorRadius = 1.0f, float minorRadius = 0.25f, int majorSegments = 32,
                            int minorSegments = 16);
// In the xz plane, facing up (+y).
std::shared_ptr<Mesh> plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
// In the xy plane, facing the default camera (-z); finely divided, vertex colours can carry a
// picture (see paintVertices in mesh_shapes.h).
std::shared_ptr<Mesh> quad(float width = 1.0f, float height = 1.0f, int subdivisions = 1);

// One part of a merge: a mesh placed by a matrix, optionally painted in one colour.
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform{1.0f};
    std::optional<Color> color;
};
// One mesh of all parts. Parts without a colour keep theirs (white when they have none), as long
// as any part has colours; otherwise the result has none.
std::shared_ptr<Mesh> merge(const std::vector<MeshPart>& parts);

}  // namespace eng::meshes
