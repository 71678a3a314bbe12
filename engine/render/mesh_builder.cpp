// Procedural primitives. Each surface is a parametric grid; triangles are wound to face along
// the surface normal, and degenerate ones (at poles) are left out.
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>

#include "engine/render/mesh_shapes.h"

namespace eng::meshes {

namespace {

// Builds each primitive by handing addGrid a function from (u, v) to a point and its normal;
// addGrid samples it into vertices and joins neighbours with triangles. Winding is settled per
// triangle from the stored normals, so a builder's function must return outward normals but may
// run u and v in either direction. Cylinder caps come from addDisc, and merge copies existing
// meshes instead of sampling. Everything ends in finish, which computes the bounds once the
// vertices are complete.
constexpr float kTau = glm::two_pi<float>();

struct Surface {
    Vec3 position;
    Vec3 normal;
};

// A (cols x rows) grid over u, v in [0, 1].
void addGrid(Mesh& m, int cols, int rows, const std::function<Surface(float u, float v)>& at) {
    // Indices start at the vertices already present, so several grids can be added to one mesh, as
    // box does with its six faces.
    auto base = static_cast<uint32_t>(m.positions.size());
    for (int j = 0; j <= rows; ++j) {
        // Both ends are included, giving cols + 1 vertices per row. On a closed shape the first
        // and last column coincide in position but keep u = 0 and u = 1, so the texture does not
        // run backwards across the seam.
        for (int i = 0; i <= cols; ++i) {
            float u = float(i) / float(cols), v = float(j) / float(rows);
            Surface s = at(u, v);
            m.positions.push_back(s.position);
            m.normals.push_back(glm::normalize(s.normal));
            m.uvs.push_back({u, v});
        }
    }
    auto idx = [&](int i, int j) { return base + static_cast<uint32_t>(j * (cols + 1) + i); };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            // Both triangles share the diagonal from (i, j) to (i + 1, j + 1). Where a row shrinks
            // to a pole, one of them has no area and is dropped.
            addTriangleFacingNormals(m, idx(i, j), idx(i + 1, j), idx(i + 1, j + 1));
            addTriangleFacingNormals(m, idx(i, j), idx(i + 1, j + 1), idx(i, j + 1));
        }
    }
}

// A flat disc facing `normal`, as a fan around its centre.
void addDisc(Mesh& m, float radius, float y, const Vec3& normal, int segments) {
    auto centre = static_cast<uint32_t>(m.positions.size());
    m.positions.push_back({0, y, 0});
    m.normals.push_back(normal);
    m.uvs.push_back({0.5f, 0.5f});
    // The rim's first point is repeated at the end, so the fan below needs no wrap-around.
    for (int i = 0; i <= segments; ++i) {
        float a = kTau * float(i) / float(segments);
        m.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        m.normals.push_back(normal);
        m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i)
        addTriangleFacingNormals(m, centre, centre + 1 + static_cast<uint32_t>(i),
                                 centre + 2 + static_cast<uint32_t>(i));
}

std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    m->recalculateBounds();
    return m;
}

}  // namespace

std::shared_ptr<Mesh> box(const Vec3& size) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    // Each face: its normal and two axes spanning it.
    const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                              {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                              {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        Vec3 n = f[0], a = f[1], b = f[2];
        addGrid(*m, 1, 1, [&](float u, float v) {
            // p is a corner of the cube from -1 to 1, then scaled by the half-size. For size (2,
            // 4, 6), the +x face at u = 0, v = 1 gives (1, 1, -1) * (1, 2, 3) = (1, 2, -3).
            Vec3 p = n + a * (u * 2 - 1) + b * (v * 2 - 1);
            return Surface{p * h, n};
        });
    }
    return finish(m, "Box");
}

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto m = std::make_shared<Mesh>();
    addGrid(*m, segments, rings, [&](float u, float v) {
        // phi goes once around y; theta rises from -90 degrees at the bottom pole to 90 at the
        // top.
        float phi = u * kTau, theta = (v - 0.5f) * glm::pi<float>();
        Vec3 n{std::cos(theta) * std::cos(phi), std::sin(theta), std::cos(theta) * std::sin(phi)};
        return Surface{n * radius, n};
    });
    return finish(m, "Sphere");
}

std::shared_ptr<Mesh> capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // Half the length of the straight part. A height below 2 * radius gives 0, so the capsule
    // becomes a sphere instead of its caps crossing.
    float half = std::max(height * 0.5f - radius, 0.0f);
    auto m = std::make_shared<Mesh>();
    // Rows 0..rings: the lower cap from the pole to the equator; rows rings+1..2*rings+1: the upper cap.
    int rows = 2 * rings + 1;
    addGrid(*m, segments, rows, [&](float u, float v) {
        // Rounding recovers the row number, since v * rows may fall just below a whole number and
        // truncation would then repeat a row.
        int row = static_cast<int>(std::lround(v * float(rows)));
        bool upper = row > rings;
        // The equator appears twice. With 8 rings, row 8 ends the lower cap (t = 1) and row 9
        // starts the upper one (t = 0); both have theta 0 but differ by 2 * half in y, and the
        // grid cells between them form the straight side.
        float t = upper ? float(row - rings - 1) / float(rings) : float(row) / float(rings);
        float theta = upper ? t * glm::half_pi<float>() : (t - 1.0f) * glm::half_pi<float>();
        float phi = u * kTau;
        Vec3 n{std::cos(theta) * std::cos(phi), std::sin(theta), std::cos(theta) * std::sin(phi)};
        return Surface{n * radius + Vec3(0, upper ? half : -half, 0), n};
    });
    return finish(m, "Capsule");
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    float h = height * 0.5f;
    addGrid(*m, segments, 1, [&](float u, float v) {
        float a = u * kTau;
        Vec3 n{std::cos(a), 0, std::sin(a)};
        return Surface{n * radius + Vec3(0, (v * 2 - 1) * h, 0), n};
    });
    // The caps have rim vertices of their own, because the side's normals there point outwards and
    // sharing them would round off the shading of the edge.
    addDisc(*m, radius, h, {0, 1, 0}, segments);
    addDisc(*m, radius, -h, {0, -1, 0}, segments);
    return finish(m, "Cylinder");
}

std::shared_ptr<Mesh> torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    auto m = std::make_shared<Mesh>();
    addGrid(*m, majorSegments, minorSegments, [&](float u, float v) {
        float a = u * kTau, b = v * kTau;
        Vec3 n{std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a)};
        // The centre of the tube at angle a; n then moves out from it by the minor radius, so it
        // is also the surface normal.
        Vec3 ring{majorRadius * std::cos(a), 0, majorRadius * std::sin(a)};
        return Surface{ring + n * minorRadius, n};
    });
    return finish(m, "Torus");
}

std::shared_ptr<Mesh> plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    auto m = std::make_shared<Mesh>();
    addGrid(*m, subdivisions, subdivisions, [&](float u, float v) {
        return Surface{{(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}};
    });
    return finish(m, "Plane");
}

std::shared_ptr<Mesh> quad(float width, float height, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    auto m = std::make_shared<Mesh>();
    addGrid(*m, subdivisions, subdivisions, [&](float u, float v) {
        return Surface{{(u - 0.5f) * width, (v - 0.5f) * height, 0}, {0, 0, -1}};
    });
    return finish(m, "Quad");
}

// Appends each part's transformed vertices and re-based indices to one new mesh. Parts with a null
// mesh are skipped, and an empty list gives an empty mesh.
std::shared_ptr<Mesh> merge(const std::vector<MeshPart>& parts) {
    auto out = std::make_shared<Mesh>();
    // Decided before copying, because colours must be empty or one per vertex: once one part has
    // them, the others must be filled too.
    bool anyColor = std::any_of(parts.begin(), parts.end(),
                                [](const MeshPart& p) { return p.mesh && (p.color || !p.mesh->colors.empty()); });
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        const Mesh& src = *part.mesh;
        auto base = static_cast<uint32_t>(out->positions.size());
        // The inverse transpose keeps normals perpendicular under uneven scale. With x scaled by
        // 2, a normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing, not (2, 1, 0).
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        // A mirroring matrix turns the winding inside out; swap to keep fronts outward.
        bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
        for (size_t i = 0; i < src.positions.size(); ++i) {
            out->positions.push_back(Vec3(part.transform * Vec4(src.positions[i], 1.0f)));
            // Missing normals become up and missing uvs zero, so these arrays stay as long as the
            // positions.
            Vec3 n = i < src.normals.size() ? normalMatrix * src.normals[i] : Vec3(0, 1, 0);
            out->normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0));
            out->uvs.push_back(i < src.uvs.size() ? src.uvs[i] : Vec2(0));
            if (anyColor)
                out->colors.push_back(part.color              ? *part.color
                                      : i < src.colors.size() ? src.colors[i]
                                                              : Color::white());
        }
        for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            // Shifted past the parts already merged: after 24 vertices, index 3 becomes 27.
            uint32_t a = base + src.indices[i], b = base + src.indices[i + 1], c = base + src.indices[i + 2];
            if (mirrored) std::swap(b, c);
            out->indices.insert(out->indices.end(), {a, b, c});
        }
    }
    return finish(out, "Merged");
}

}  // namespace eng::meshes
