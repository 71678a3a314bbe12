// GPU copies of meshes: one vertex array, vertex buffer and index buffer per Mesh, uploaded once.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"

namespace eng::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    // What was uploaded, to notice changes.
    uint64_t version = 0;
    size_t vertices = 0, indices = 0;
    std::weak_ptr<Mesh> owner;
};

// Keyed by the Mesh object. A mesh is uploaded again when its version (bumped by
// recalculateBounds) or its vertex or index count changes; entries of meshes that no longer
// exist are freed by sweep().
class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Null for meshes without triangles.
    const GpuMesh* get(const std::shared_ptr<Mesh>& mesh);
    void sweep();
    // The context is gone: entries are dropped without deleting their names; every mesh is
    // uploaded again when next drawn.
    void forget() { meshes_.clear(); }
    size_t size() const { return meshes_.size(); }
    // Times a mesh was sent to the GPU, for tests and statistics.
    uint64_t uploads() const { return uploads_; }

private:
    void upload(const Mesh& mesh, GpuMesh& gpu);
    static void release(GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::vector<float> scratch_;
    std::vector<uint16_t> indices16_;
    uint64_t uploads_ = 0;
};

}  // namespace eng::gl
