// The OpenGL ES 3.0 renderer: cameras' 3D scenes (lit meshes, outlines, shadow blobs, particles),
// then the overlay UI, its texts and the immediate-mode GUI labels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace eng {

namespace gl {
class MeshCache;
}

// Add it after installUi (its render() reads the draw list the UI system collects in its own
// render()), and with a current ES 3.0 context: the platform makes one before the first frame and
// clears the frame in pumpEvents; this system draws in phase 9, into the platform's framebuffer of
// the frame (Platform::graphics), and the platform presents after. GL objects are made when first
// needed, shader programs too. When a program fails to build it logs one error and draws nothing
// from then on, until the context is replaced.
//
// A lost context is survived: while the platform says it is lost nothing is drawn, and when its
// generation changes every program, mesh, texture and glyph page is made again from what the CPU
// side keeps (meshes, files, the font), so the next frame looks as it would have.
//
// A frame whose cameras, meshes, looks, UI draw list, labels, screen and quality would all be
// those of the picture last drawn is not drawn at all (see frame_signature.h); living particles,
// a new context and Redraw::request() always draw. Drawing starts with Platform::beginDrawing,
// so a platform shows only frames that drew.
//
// Per camera, in draw order: viewport and clear as the camera says, opaque meshes (front to
// back), outlines of highlighted objects, shadow blobs (only on a flat opaque mesh drawn under
// the caster), transparent meshes back to front (by
// sorting order first), particles. Quality levels change the details listed
// in render_detail.h; a level with anti-aliasing draws the whole frame into a multisampled
// framebuffer of the screen's size and resolves it into the platform's at the end.
class GlRenderer : public System {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void render(Engine& engine) override;
    std::string_view name() const override { return "renderer"; }
    unsigned phases() const override { return kRender; }

    // The font of texts and labels without one; empty: "<assetDir>/fonts/DejaVuSans.ttf".
    std::filesystem::path defaultFont;
    // False once building a program failed (see error()).
    bool ready() const;
    const std::string& error() const;

    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int meshesDrawn = 0;
        int outlines = 0;
        int particles = 0;
        int uiVertices = 0;
        int glyphs = 0;
        // Samples per pixel the frame was drawn with (0: not multisampled).
        int samples = 0;
    };
    // Of the picture on screen: the last frame drawn (all zero while the context is lost).
    const Stats& stats() const;
    // A frame that would look like the one drawn before it is not drawn (see Redraw for what
    // forces one): whether the last render() drew, and how many frames it has drawn so far.
    bool drewLastFrame() const;
    int framesDrawn() const;
    const gl::MeshCache& meshCache() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
