// Mesh uploads.
#include "engine/render/gl/mesh_cache.h"

#include <cstring>
#include <map>
#include <tuple>

namespace eng::gl {

namespace {

// Interleaved: position 3, normal 3, uv 2, colour 4 bytes (as one float's room), outline normal 3.
constexpr int kFloats = 3 + 3 + 2 + 1 + 3;
// Twelve floats make 48 bytes per vertex. The attribute offsets in upload() count in the same
// float units, so a change to the layout has to be made in both places.
constexpr GLsizei kStride = kFloats * sizeof(float);

// Normals averaged over vertices that share a position, so a grown hull has no cracks at hard edges.
std::vector<Vec3> weldedNormals(const Mesh& m) {
    // One result per position, in the same order. At a cube corner, three vertices with normals
    // along x, y and z sum to (1, 1, 1), length 1.732, and all three get (0.577, 0.577, 0.577).
    std::vector<Vec3> out(m.positions.size(), Vec3(0));
    std::map<std::tuple<float, float, float>, Vec3> sum;
    // Positions match only when their coordinates are exactly equal; vertices a hair apart keep
    // separate sums.
    auto key = [](const Vec3& p) { return std::make_tuple(p.x, p.y, p.z); };
    for (size_t i = 0; i < m.positions.size(); ++i)
        sum[key(m.positions[i])] += i < m.normals.size() ? m.normals[i] : Vec3(0);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vec3 n = sum[key(m.positions[i])];
        float len = glm::length(n);
        // Opposed normals, as on a two-sided sheet, cancel to nearly zero and cannot be
        // normalised. Such a vertex keeps its own normal, or points up if it has none.
        out[i] = len > 1e-6f ? n / len : (i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0));
    }
    return out;
}

}  // namespace

// Deletes GL names, so the context that made them must be current, unless forget() has emptied the
// map first.
MeshCache::~MeshCache() {
    for (auto& [mesh, gpu] : meshes_) release(gpu);
}

void MeshCache::release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
    // Zeroed names make a second release harmless and make upload() generate new ones.
    gpu.vao = gpu.vbo = gpu.ibo = 0;
}

// The pointer stays valid while other meshes are added, since unordered_map does not move its
// elements, but not past the sweep() that erases the entry or a forget().
const GpuMesh* MeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->positions.empty()) return nullptr;
    auto [it, added] = meshes_.try_emplace(mesh.get());
    GpuMesh& gpu = it->second;
    // A new Mesh may reuse the address of a freed one.
    const bool stale = !added && (gpu.owner.lock() != mesh || gpu.version != mesh->version() ||
                                  gpu.vertices != mesh->positions.size() || gpu.indices != mesh->indices.size());
    if (added || stale) {
        gpu.owner = mesh;
        upload(*mesh, gpu);
    }
    return &gpu;
}

void MeshCache::upload(const Mesh& m, GpuMesh& gpu) {
    ++uploads_;
    // A repeated upload keeps the three names and only replaces the contents of the buffers.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    const size_t n = m.positions.size();
    const std::vector<Vec3> welded = weldedNormals(m);
    scratch_.resize(n * kFloats);
    for (size_t i = 0; i < n; ++i) {
        float* v = scratch_.data() + i * kFloats;
        const Vec3& p = m.positions[i];
        // Attribute lists shorter than the positions are filled up with defaults: normal up, uv
        // zero, colour white.
        const Vec3 nrm = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
        const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0);
        const Color c = i < m.colors.size() ? m.colors[i] : Color::white();
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = nrm.x, v[4] = nrm.y, v[5] = nrm.z;
        v[6] = uv.x, v[7] = uv.y;
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. The clamp comes
        // first because a float outside the byte's range has no defined conversion.
        auto b = [](float x) { return static_cast<uint8_t>(glm::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f); };
        const uint8_t rgba[4] = {b(c.r), b(c.g), b(c.b), b(c.a)};
        // The four colour bytes are copied as raw bits into one float slot; GL reads them back as
        // normalised unsigned bytes at offset 32.
        std::memcpy(&v[8], rgba, 4);
        v[9] = welded[i].x, v[10] = welded[i].y, v[11] = welded[i].z;
    }

    // The vertex array records the attribute setup and the index buffer binding that follow, so it
    // is bound first. Each glVertexAttribPointer also captures the array buffer bound at that
    // moment.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STATIC_DRAW);
    auto at = [](int floats) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(floats * sizeof(float))); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, at(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, at(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, at(6));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, at(8));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, kStride, at(9));

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    // Indices past the vertex list would read outside the buffer; they are drawn as vertex 0.
    if (n <= 0xFFFF) {
        indices16_.resize(m.indices.size());
        for (size_t i = 0; i < m.indices.size(); ++i)
            indices16_[i] = static_cast<uint16_t>(m.indices[i] < n ? m.indices[i] : 0);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices16_.size() * 2), indices16_.data(),
                     GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        std::vector<uint32_t> safe(m.indices);
        for (auto& i : safe)
            if (i >= n) i = 0;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(safe.size() * 4), safe.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    }
    // Unbound before anything else binds an index buffer, which would otherwise replace the one
    // recorded in this vertex array.
    glBindVertexArray(0);
    // Leftover indices that form no whole triangle are not drawn: 7 gives 6. The full count is
    // kept in gpu.indices, because get() compares that with the mesh.
    gpu.indexCount = static_cast<GLsizei>(m.indices.size() / 3 * 3);
    gpu.version = m.version();
    gpu.vertices = n;
    gpu.indices = m.indices.size();
}

void MeshCache::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // The weak owner does not keep a mesh alive, so an entry expires once the last outside
        // shared_ptr is gone. As it deletes GL names, this needs the context current.
        if (it->second.owner.expired()) {
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::gl
