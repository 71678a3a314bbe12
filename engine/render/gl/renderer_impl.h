// The GL renderer's internals, shared by its scene pass and its overlay pass.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/gl/font_atlas.h"
#include "engine/render/gl/frame_signature.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/mesh_cache.h"
#include "engine/render/gl/multisample_target.h"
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

// Uniform locations, looked up once each time their program is built.
struct LitUniforms {
    GLint model, viewProj, normalMatrix, boundsMin, boundsSize, color, rainbow, useTexture, texture, cameraPos, keyDir,
        fillDir, specular, rim;
    void lookUp(const gl::LazyProgram& p);
};
struct OutlineUniforms {
    GLint model, viewProj, normalMatrix, viewport, width, color;
    void lookUp(const gl::LazyProgram& p);
};
struct BlobUniforms {
    GLint model, viewProj, strength;
    void lookUp(const gl::LazyProgram& p);
};
struct ParticleUniforms {
    GLint viewProj, cameraRight, cameraUp, cameraPos, cameraForward, useTexture, texture, softness, nearFade, nearClip;
    void lookUp(const gl::LazyProgram& p);
};
struct UiUniforms {
    GLint screen, texture;
    void lookUp(const gl::LazyProgram& p);
};

template <class Uniforms>
struct ProgramSlot {
    gl::LazyProgram program;
    Uniforms u{};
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
    Impl();
    // The quad and stream buffers exist (in the current context).
    bool buffersMade = false;
    bool failed = false;
    // The platform's context generation the GPU objects below belong to.
    uint64_t generation = 0;
    std::string error;
    GlRenderer::Stats stats;
    uint64_t frame = 0;
    // What the picture last drawn shows; not comparable before the first frame and after a new context.
    FrameSignature shown;
    bool drewLastFrame = false;
    int framesDrawn = 0;
    RenderDetail detail;
    std::filesystem::path assetDir;
    // The content's table of material looks, for this render() call.
    const MaterialLooks* looks = nullptr;
    std::filesystem::path defaultFont;

    ProgramSlot<LitUniforms> lit;
    ProgramSlot<OutlineUniforms> outline;
    ProgramSlot<BlobUniforms> blob;
    ProgramSlot<ParticleUniforms> particle;
    ProgramSlot<UiUniforms> ui;

    gl::MeshCache meshes;
    gl::TextureCache textures;
    gl::FontLibrary fonts;
    gl::MultisampleTarget msaa;
    TextLayout layout;

    GLuint blobVao = 0, blobVbo = 0;
    GLuint particleVao = 0, instanceVbo = 0;
    GLuint uiVao = 0, uiVbo = 0;
    GLsizeiptr instanceCapacity = 0, uiCapacity = 0;
    int stencilRef = 0;

    // Reused every frame.
    std::vector<SceneMesh> sceneMeshes;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<DrawItem> opaque, transparent;
    std::vector<Bounds> receivers;
    std::vector<ParticleInstance> instances;
    std::vector<ParticleBatch> particleBatches;
    std::vector<UiVertex> uiVertices;
    std::vector<UiBatch> uiBatches;
    // The clip of the command being appended.
    std::optional<Rect> uiClip;

    void makeBuffers();
    // Builds the slot's program if it is not built yet; false when it does not build.
    template <class Uniforms>
    bool build(ProgramSlot<Uniforms>& slot);
    // Binds the slot's program, building it first when needed; false when it does not build.
    template <class Uniforms>
    bool use(ProgramSlot<Uniforms>& slot) {
        if (!build(slot)) return false;
        glUseProgram(slot.program.get());
        return true;
    }
    // Builds the programs the gathered frame will draw with.
    void buildNeededPrograms(Engine& engine);
    // The context that held everything on the GPU is gone: every name is dropped (not deleted,
    // it may name something else now) and made again from what the CPU side keeps.
    void forgetGpu();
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

template <class Uniforms>
bool GlRenderer::Impl::build(ProgramSlot<Uniforms>& slot) {
    if (slot.program.built()) return true;
    if (!slot.program.get()) {
        if (!failed) error = slot.program.error();
        failed = true;
        return false;
    }
    slot.u.lookUp(slot.program);
    return true;
}

}  // namespace eng
