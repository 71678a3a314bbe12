// The GL renderer's internals, shared by its scene pass and its overlay pass.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/gl/font_atlas.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/mesh_cache.h"
#include "engine/render/gl/render_detail.h"
#include "engine/render/gl/surface_look.h"
#include "engine/render/gl/text_layout.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/gl/ui_geometry.h"

namespace eng {

class Camera;
class MeshRenderer;
class OutlineHighlight;
class ParticleSystem;
class UiSystem;

struct LitUniforms {
    GLint model, viewProj, normalMatrix, boundsMin, boundsSize, color, rainbow, useTexture, texture, cameraPos, keyDir,
        fillDir, specular, rim;
};
struct OutlineUniforms {
    GLint model, viewProj, normalMatrix, viewport, width, color;
};
struct BlobUniforms {
    GLint model, viewProj, strength;
};
struct ParticleUniforms {
    GLint viewProj, cameraRight, cameraUp, cameraPos, cameraForward, useTexture, texture, softness, nearFade, nearClip;
};
struct UiUniforms {
    GLint screen, texture;
};

// A mesh renderer found this frame, valid for the render() call only.
struct SceneMesh {
    MeshRenderer* renderer;
    const OutlineHighlight* outline;  // the object's enabled highlight, or null
};

struct DrawItem {
    const SceneMesh* source;
    const gl::GpuMesh* gpu;
    Mat4 model;
    SurfaceLook look;
    GLuint texture;  // 0: none
    int queue;
    float depth;  // along the camera's view
    bool firstSlot;
};

struct ParticleInstance {
    Vec3 center;
    float size;
    float rotation;  // radians
    std::array<uint8_t, 4> color;
};
struct ParticleBatch {
    GLint first;
    GLsizei count;
    GLuint texture;  // 0: the soft round dot
    bool additive;
    float depth;
};

struct UiBatch {
    GLuint texture;
    GLint first;
    GLsizei count;
    std::optional<Rect> clip;  // scissored to it
};

struct GlRenderer::Impl {
    bool initialised = false;
    bool failed = false;
    std::string error;
    GlRenderer::Stats stats;
    uint64_t frame = 0;
    RenderDetail detail;
    std::filesystem::path assetDir;
    // The content's table of material looks, for this render() call.
    const MaterialLooks* looks = nullptr;
    std::filesystem::path defaultFont;

    gl::Program lit, outline, blob, particle, ui;
    LitUniforms litU{};
    OutlineUniforms outlineU{};
    BlobUniforms blobU{};
    ParticleUniforms particleU{};
    UiUniforms uiU{};

    gl::MeshCache meshes;
    gl::TextureCache textures;
    gl::FontLibrary fonts;
    TextLayout layout;

    GLuint blobVao = 0, blobVbo = 0;
    GLuint particleVao = 0, cornerVbo = 0, instanceVbo = 0;
    GLuint uiVao = 0, uiVbo = 0;
    GLsizeiptr instanceCapacity = 0, uiCapacity = 0;
    int stencilRef = 0;

    // Reused every frame.
    std::vector<SceneMesh> sceneMeshes;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<DrawItem> opaque, transparent;
    std::vector<ParticleInstance> instances;
    std::vector<ParticleBatch> particleBatches;
    std::vector<UiVertex> uiVertices;
    std::vector<UiBatch> uiBatches;
    // The clip of the command being appended.
    std::optional<Rect> uiClip;

    bool init();
    void release();
    void gather(Engine& engine);
    void drawCamera(Camera& camera);
    void drawItems(const std::vector<DrawItem>& items, const Mat4& viewProj, const Vec3& cameraPos);
    void drawOutlines(const Mat4& viewProj, Vec2 viewport);
    void drawBlobs(const Mat4& viewProj);
    void drawParticles(Camera& camera, const Mat4& view, const Mat4& viewProj);
    void drawOverlay(Engine& engine);
    void appendText(std::string_view text, gl::FontAtlas& atlas, const std::array<Vec2, 4>& corners,
                    TextAnchor alignment, bool wrap, Color color, bool grey);
    void uiBatch(GLuint texture);
};

}  // namespace eng
