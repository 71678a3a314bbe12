// Procedural shapes built vertex by vertex: extruded outlines, rounded boxes, domes, discs, plates.
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng::meshes {

// Builds shapes by appending vertices and then indices that refer to them, with bounds computed
// last. addVertex keeps positions, normals and uvs the same length and returns the new index, and
// addTriangleFacingNormals orders a triangle by the normals its corners already have, so vertices
// must come before triangles. Some builders write the arrays directly, either to add colours
// alongside or to fix the winding themselves. Vertices are shared where shading should run
// smoothly and duplicated where it should break.
uint32_t addVertex(Mesh& m, const Vec3& position, const Vec3& normal, const Vec2& uv) {
    m.positions.push_back(position);
    m.normals.push_back(glm::normalize(normal));
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// The corners may come in any order: b and c are swapped when the triangle's cross product points
// against the sum of the three normals.
void addTriangleFacingNormals(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // Drops triangles with almost no area, such as those at a pole, whose direction could not be
    // told reliably.
    if (glm::length(n) < 1e-9f) return;
    Vec3 avg = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(n, avg) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must follow one another around the quad and lie in one plane, because the first
// triangle's direction decides the winding of both. Each call adds four vertices of its own, so
// adjoining quads keep a hard edge.
void addFlatQuad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal) {
    auto corner = [&](const Vec3& p) { return addVertex(m, p, normal, {p.x, p.y}); };
    uint32_t i = corner(a), j = corner(b), k = corner(c), l = corner(d);
    Vec3 cross = glm::cross(b - a, c - a);
    if (glm::dot(cross, normal) >= 0)
        m.indices.insert(m.indices.end(), {i, j, k, i, k, l});
    else
        m.indices.insert(m.indices.end(), {i, k, j, i, l, k});
}

// Replaces earlier colours and calls `paint` once per vertex. Vertices added later would have no
// colour, so paint after the shape is complete.
void paintVertices(Mesh& m, const std::function<Color(const Vec3&)>& paint) {
    m.colors.clear();
    m.colors.reserve(m.positions.size());
    for (const Vec3& p : m.positions) m.colors.push_back(paint(p));
}

std::shared_ptr<Mesh> roundedSlab(const std::vector<Vec2>& outline, float halfThickness, int edgeSteps) {
    const float pi = glm::pi<float>();
    auto m = std::make_shared<Mesh>();
    m->name = "RoundedSlab";
    const size_t n = outline.size();
    const float rb = halfThickness;
    const int steps = std::max(edgeSteps, 1);
    // Fewer than three points enclose no area; the caller gets a named mesh without vertices, not
    // null.
    if (n < 3) return m;
    // Outward normals at the outline's corners.
    std::vector<Vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = outline[(i + n - 1) % n], next = outline[(i + 1) % n];
        // Runs from the previous corner to the next, so the two must not coincide, or the normal
        // is undefined.
        Vec2 tangent = glm::normalize(next - prev);
        // A quarter turn to the right, which is outward for a counter-clockwise outline: at its
        // rightmost point the tangent (0, 1) gives (1, 0).
        out[i] = Vec2(tangent.y, -tangent.x);
    }
    // The rounded edge: rings from the front face's rim (phi = 90) to the back face's (phi = -90),
    // each pulled in so the edge stays inside the outline.
    std::vector<std::vector<uint32_t>> rings;
    for (int k = 0; k <= steps; ++k) {
        float phi = pi / 2 - pi * float(k) / float(steps);
        std::vector<uint32_t> ring;
        for (size_t i = 0; i < n; ++i) {
            // With rb = 0.2 the rims are pulled in by 0.2 and the middle ring, at phi = 0, by
            // nothing. Only an even number of steps has that middle ring and so reaches the
            // outline itself.
            Vec2 p = outline[i] - out[i] * (rb * (1 - std::cos(phi)));
            Vec3 normal{out[i].x * std::cos(phi), std::sin(phi), out[i].y * std::cos(phi)};
            ring.push_back(
                addVertex(*m, {p.x, rb * std::sin(phi), p.y}, normal, {float(i) / float(n), float(k) / float(steps)}));
        }
        rings.push_back(ring);
    }
    for (int k = 0; k < steps; ++k)
        for (size_t i = 0; i < n; ++i) {
            // The last point joins the first, so the outline must not repeat its first point at
            // the end.
            size_t j = (i + 1) % n;
            addTriangleFacingNormals(*m, rings[k][i], rings[k][j], rings[k + 1][j]);
            addTriangleFacingNormals(*m, rings[k][i], rings[k + 1][j], rings[k + 1][i]);
        }
    // The faces: fans around the origin, with vertices of their own for flat normals.
    for (float side : {1.0f, -1.0f}) {
        const auto& rim = side > 0 ? rings.front() : rings.back();
        uint32_t centre = addVertex(*m, {0, side * rb, 0}, {0, side, 0}, {0.5f, 0.5f});
        std::vector<uint32_t> edge;
        for (uint32_t v : rim) edge.push_back(addVertex(*m, m->positions[v], {0, side, 0}, {0.5f, 0.5f}));
        // The fan fills the face properly only when every rim point can be seen from the origin,
        // so the outline should surround it.
        for (size_t i = 0; i < n; ++i) addTriangleFacingNormals(*m, centre, edge[i], edge[(i + 1) % n]);
    }
    m->recalculateBounds();
    return m;
}

// Each cap is a fan around a centre vertex, and each outline edge gets a flat side quad. The
// outline should surround the origin, which serves as the caps' centre and as the inside for the
// side normals.
std::shared_ptr<Mesh> puffyPrism(const std::vector<Vec2>& outline, float thickness, float capCentreScale,
                                 float rimNormalTilt) {
    auto m = std::make_shared<Mesh>();
    m->name = "PuffyPrism";
    const size_t points = outline.size();
    auto vertex = [&](const Vec3& p, const Vec3& n) { return addVertex(*m, p, n, {p.x + 0.5f, p.z + 0.5f}); };
    const float h = thickness / 2;
    for (float side : {1.0f, -1.0f}) {
        // A scale above 1 raises the centre over the rim and makes the cap bulge; 1 keeps it flat.
        uint32_t centre = vertex({0, side * h * capCentreScale, 0}, {0, side, 0});
        for (size_t i = 0; i < points; ++i) {
            Vec2 p = outline[i], q = outline[(i + 1) % points];
            // The tilt leans the rim normals away from the axis, so shading suggests a curve even
            // on a flat cap. The vertices are duplicated per triangle, but equal positions get
            // equal normals, so no seam shows between them.
            uint32_t a = vertex({p.x, side * h, p.y}, {p.x * rimNormalTilt, side, p.y * rimNormalTilt});
            uint32_t b = vertex({q.x, side * h, q.y}, {q.x * rimNormalTilt, side, q.y * rimNormalTilt});
            addTriangleFacingNormals(*m, centre, a, b);
        }
    }
    for (size_t i = 0; i < points; ++i) {
        Vec2 p = outline[i], q = outline[(i + 1) % points];
        Vec2 edge = q - p;
        Vec3 n{edge.y, 0, -edge.x};
        // p + q points from the origin towards the edge's middle; a normal facing against it is
        // turned round, so either outline direction works.
        if (glm::dot(Vec2(n.x, n.z), p + q) < 0) n = -n;
        uint32_t a = vertex({p.x, h, p.y}, n), b = vertex({q.x, h, q.y}, n);
        uint32_t c = vertex({q.x, -h, q.y}, n), d = vertex({p.x, -h, p.y}, n);
        addTriangleFacingNormals(*m, a, b, c);
        addTriangleFacingNormals(*m, a, c, d);
    }
    m->recalculateBounds();
    return m;
}

std::shared_ptr<Mesh> roundedBox(const Vec3& size, float radius, float step, const BoxDetail& detail) {
    auto m = std::make_shared<Mesh>();
    m->name = "RoundedBox";
    const Vec3 half = size * 0.5f;
    // A radius above half the shortest side would turn the inner box inside out. For size (2, 2,
    // 1) the limit is 0.5.
    const float round = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const Vec3 inner = half - Vec3(round);
    // Keeps the divisions below from dividing by zero or a negative step.
    step = std::max(step, 1e-4f);
    // Each face: its normal axis and the two axes across it, in an order that keeps the pattern of
    // the grids the same on every face.
    struct Face {
        int n, u, v;
        float sign;
    };
    const Face faces[] = {{0, 2, 1, 1}, {0, 1, 2, -1}, {1, 0, 2, 1}, {1, 2, 0, -1}, {2, 1, 0, 1}, {2, 0, 1, -1}};
    for (const Face& f : faces) {
        // The count depends only on the axis length and the step, so two faces that meet have
        // matching points along their common edge. A length of 1 with step 0.3 gives 4 cells; the
        // minimum is 2.
        const int nu = std::max(2, int(std::ceil(2 * half[f.u] / step)));
        const int nv = std::max(2, int(std::ceil(2 * half[f.v] / step)));
        const auto first = static_cast<uint32_t>(m->positions.size());
        for (int j = 0; j <= nv; ++j)
            for (int i = 0; i <= nu; ++i) {
                Vec3 p(0);
                p[f.n] = f.sign * half[f.n];
                p[f.u] = -half[f.u] + 2 * half[f.u] * float(i) / float(nu);
                p[f.v] = -half[f.v] + 2 * half[f.v] * float(j) / float(nv);
                // Each point is pulled onto the rounded shell around the inner box.
                Vec3 core = glm::clamp(p, -inner, inner);
                // With no rounding the point is its own core: the face's normal serves.
                Vec3 n(0);
                n[f.n] = f.sign;
                if (glm::length(p - core) > 0) n = glm::normalize(p - core);
                // With half-size 1 and radius 0.25, the corner (1, 1, 1) has its core at 0.75 on
                // each axis and a normal of about 0.577 each, so it lands near 0.894. On the flat
                // part of a face the point does not move.
                Vec3 q = core + n * round;
                // Called once per grid point with the final position and normal. Points on an edge
                // are visited by each face that meets there, so colours must agree between faces
                // to avoid a visible seam.
                if (detail) m->colors.push_back(detail(BoxGridPoint{f.n, f.sign, i, j}, q, n));
                m->positions.push_back(q);
                m->normals.push_back(n);
                m->uvs.push_back({float(i) / float(nu), float(j) / float(nv)});
            }
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                uint32_t a = first + uint32_t(j * (nu + 1) + i), b = a + 1, c = a + uint32_t(nu + 1), d = c + 1;
                // Wound so the triangles face along the face's normal.
                Vec3 cross = glm::cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
                if (glm::dot(cross, m->normals[a]) >= 0)
                    m->indices.insert(m->indices.end(), {a, b, d, a, d, c});
                else
                    m->indices.insert(m->indices.end(), {a, d, b, a, c, d});
            }
    }
    m->recalculateBounds();
    return m;
}

// The dome is open below: the last ring lies at y = 0 and no base is added.
std::shared_ptr<Mesh> hemisphere(float radius, int segments, int rings) {
    const float pi = glm::pi<float>();
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    auto m = std::make_shared<Mesh>();
    m->name = "Hemisphere";
    // One vertex serves the whole pole, so the rings start at 1; ring 0 would have radius 0.
    uint32_t top = addVertex(*m, {0, radius, 0}, {0, 1, 0}, {0.5f, 0.5f});
    std::vector<std::vector<uint32_t>> grid;
    for (int r = 1; r <= rings; ++r) {
        float theta = (pi / 2) * float(r) / float(rings);
        std::vector<uint32_t> ring;
        // No seam vertex is needed here, unlike in a grid: uvs come from the normal's x and z, so
        // they meet again after a full turn.
        for (int s = 0; s < segments; ++s) {
            float a = 2 * pi * float(s) / float(segments);
            Vec3 n{std::sin(theta) * std::cos(a), std::cos(theta), std::sin(theta) * std::sin(a)};
            ring.push_back(addVertex(*m, n * radius, n, {0.5f + 0.5f * n.x, 0.5f + 0.5f * n.z}));
        }
        grid.push_back(ring);
    }
    for (int s = 0; s < segments; ++s) addTriangleFacingNormals(*m, top, grid[0][s], grid[0][(s + 1) % segments]);
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            int t = (s + 1) % segments;
            addTriangleFacingNormals(*m, grid[r][s], grid[r][t], grid[r + 1][t]);
            addTriangleFacingNormals(*m, grid[r][s], grid[r + 1][t], grid[r + 1][s]);
        }
    m->recalculateBounds();
    return m;
}

// The order of the rings matters: radii must increase, because the winding is fixed by index order
// and a shrinking ring would turn its band to face away.
std::shared_ptr<Mesh> shadedDisc(const Color& centre, const std::vector<DiscRing>& rings, int segments) {
    const float pi = glm::pi<float>();
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    m->name = "ShadedDisc";
    // The last ring is taken as the rim that maps to the edge of the uv square. With rings of 1
    // and 2, the first lies at 0.25 from the uv centre and the second at 0.5.
    const float outer = rings.empty() ? 0.0f : rings.back().radius;
    m->positions.push_back({0, 0, 0});
    m->normals.push_back({0, 0, -1});
    m->uvs.push_back({0.5f, 0.5f});
    m->colors.push_back(centre);
    for (const DiscRing& ring : rings) {
        const float uvScale = outer > 0 ? ring.radius / outer : 0.0f;
        for (int s = 0; s < segments; ++s) {
            float ang = 2 * pi * float(s) / float(segments);
            m->positions.push_back({ring.radius * std::cos(ang), ring.radius * std::sin(ang), 0});
            m->normals.push_back({0, 0, -1});
            m->uvs.push_back({0.5f + 0.5f * std::cos(ang) * uvScale, 0.5f + 0.5f * std::sin(ang) * uvScale});
            m->colors.push_back(ring.color);
        }
    }
    // Clockwise as seen from -z: with x right and y up, that is decreasing angle.
    auto at = [&](size_t r, int s) { return static_cast<uint32_t>(1 + r * size_t(segments) + size_t(s % segments)); };
    if (!rings.empty())
        for (int s = 0; s < segments; ++s) {
            // The centre is vertex 0, and `at` wraps s: with 8 segments, at(1, 8) is 1 + 8 + 0 =
            // 9, the first vertex of the second ring.
            m->indices.insert(m->indices.end(), {0u, at(0, s + 1), at(0, s)});
            for (size_t r = 0; r + 1 < rings.size(); ++r) {
                m->indices.insert(m->indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s + 1)});
                m->indices.insert(m->indices.end(), {at(r, s), at(r + 1, s + 1), at(r + 1, s)});
            }
        }
    m->recalculateBounds();
    return m;
}

// The upper and lower edges are read in pairs by index, and points beyond the shorter list are
// ignored. Each upper point should lie above its lower partner.
std::shared_ptr<Mesh> bevelledPlate(const std::vector<Vec2>& upper, const std::vector<Vec2>& lower, float thickness,
                                    float bevel, float bevelTilt) {
    auto m = std::make_shared<Mesh>();
    m->name = "BevelledPlate";
    const size_t count = std::min(upper.size(), lower.size());
    const float z = thickness / 2;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 n(0, 0, side);
        const float sz = side * thickness / 2;
        for (size_t i = 0; i + 1 < count; ++i) {
            Vec2 s0 = upper[i], s1 = upper[i + 1];
            Vec2 e0 = lower[i], e1 = lower[i + 1];
            // The flat from the upper edge down to where the bevel starts.
            Vec2 b0 = e0 + Vec2(0, std::min(bevel, (s0.y - e0.y) * 0.5f));
            // The bevel takes at most half the local height, so the flat part never vanishes where
            // the plate is thin: edges at 1 and 0.8 with a bevel of 0.3 start it at 0.8 + 0.1 =
            // 0.9.
            Vec2 b1 = e1 + Vec2(0, std::min(bevel, (s1.y - e1.y) * 0.5f));
            addFlatQuad(*m, {s0, sz}, {s1, sz}, {b1, sz}, {b0, sz}, n);
            // The bevel down to the sharp edge.
            addFlatQuad(*m, {b0, sz}, {b1, sz}, {e1, 0}, {e0, 0}, glm::normalize(Vec3(0, -bevelTilt, side)));
        }
    }
    // The upper edge.
    for (size_t i = 0; i + 1 < count; ++i) {
        // Only the upper edge needs a strip to join both sides; below, the two bevels already meet
        // at z = 0. Its normal is straight up even where the edge slopes.
        Vec2 s0 = upper[i], s1 = upper[i + 1];
        addFlatQuad(*m, {s0, -z}, {s1, -z}, {s1, z}, {s0, z}, {0, 1, 0});
    }
    m->recalculateBounds();
    return m;
}

}  // namespace eng::meshes
