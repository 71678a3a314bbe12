// Procedural shapes beyond the primitives: outlines extruded into slabs and prisms, rounded boxes,
// open domes, shaded discs, bevelled plates; and the small steps they are built from, for content
// that builds a mesh of its own.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace eng::meshes {

// Appends a vertex (the normal normalised) and returns its index.
uint32_t addVertex(Mesh& m, const Vec3& position, const Vec3& normal, const Vec2& uv);
// Appends triangle (a, b, c), wound so that its front faces the way its vertices' normals point;
// a triangle of no area is left out.
void addTriangleFacingNormals(Mesh& m, uint32_t a, uint32_t b, uint32_t c);
// Four new vertices with one normal and a quad (a, b, c, d, in order around it) facing it; the uvs
// are the corners' x and y.
void addFlatQuad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal);
// Colours every vertex by its position.
void paintVertices(Mesh& m, const std::function<Color(const Vec3& position)>& paint);

// A slab in the xz plane, `2 * halfThickness` thick along y, in the shape of a counter-clockwise
// outline: flat front (+y) and back faces, joined by an edge rounded with `edgeSteps` rings.
// The faces are fans around the origin, so the outline must be star-shaped about it.
std::shared_ptr<Mesh> roundedSlab(const std::vector<Vec2>& outline, float halfThickness, int edgeSteps = 8);

// A prism along y of `thickness`, in the shape of an outline in the xz plane (star-shaped about
// the origin), with flat sides. Each cap is a fan whose centre stands `capCentreScale` times
// further out than its rim (1: flat); rim normals lean outwards by `rimNormalTilt` (0: straight
// up) so light rounds over the caps. The uvs map x and z from -0.5..0.5 onto 0..1.
std::shared_ptr<Mesh> puffyPrism(const std::vector<Vec2>& outline, float thickness, float capCentreScale = 1.0f,
                                 float rimNormalTilt = 0.0f);

// One corner of a rounded box's face grid, for `roundedBox` to detail.
struct BoxGridPoint {
    int axis;    // 0, 1, 2: the face's normal is along x, y or z
    float sign;  // +1 or -1: which side of the box
    int i, j;    // the corner's column and row in the face's grid
};
// Moves a point of the surface (along its normal, say) and gives its colour.
using BoxDetail = std::function<Color(const BoxGridPoint& at, Vec3& position, const Vec3& normal)>;
// A box of `size` whose edges and corners are rounded with `radius`, each face a grid of cells at
// most `step` across (at least 2 x 2), so that `detail` can shape and colour the surface finely.
// Without `detail` the mesh has no colours.
std::shared_ptr<Mesh> roundedBox(const Vec3& size, float radius, float step, const BoxDetail& detail = {});

// An open half sphere over y = 0, bulging along +y, with no base.
std::shared_ptr<Mesh> hemisphere(float radius = 0.5f, int segments = 20, int rings = 6);

// One ring of a shaded disc: its radius and the colour there.
struct DiscRing {
    float radius;
    Color color;
};
// A flat disc in the xy plane facing -z, the colour blending from `centre` outwards through
// `rings` (by growing radius); a soft blob shadow, a glow. The uvs map the outer ring onto 0..1.
std::shared_ptr<Mesh> shadedDisc(const Color& centre, const std::vector<DiscRing>& rings, int segments = 24);

// A flat plate in the xy plane between an upper and a lower polyline, sampled at the same points
// and running the same way, `thickness` deep along z. Its faces bevel to a sharp lower edge over
// the lowest `bevel` of its height (at most half of it), tilting their normals down by
// `bevelTilt`; the upper edge keeps its thickness; the ends are open. A blade, a wedge.
std::shared_ptr<Mesh> bevelledPlate(const std::vector<Vec2>& upper, const std::vector<Vec2>& lower, float thickness,
                                    float bevel, float bevelTilt);

}  // namespace eng::meshes
