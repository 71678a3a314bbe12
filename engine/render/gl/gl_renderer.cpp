// The GL renderer: set-up, the frame's scene gathering, and the order of passes.
#include "engine/render/gl/gl_renderer.h"

#include "engine/render/camera.h"
#include "engine/render/gl/frame_signature.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/gl/renderer_impl.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite_density.h"
#include "engine/ui/ui_system.h"

namespace eng {

// Draws a frame by gathering the scene's active meshes and particle systems, fingerprinting them
// together with the UI, and drawing only when the result differs from the last picture, cannot be
// compared, or a redraw is forced. The working state lives in Impl, which render() takes through a
// fixed order: context checks, gather(), signature, buffers, programs, cameras, overlay, resolve,
// then a reset of GL state. Programs and buffers are made on demand and belong to one context
// generation. forgetGpu() drops their names when the generation changes, while release() deletes
// them when the renderer is destroyed.
GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() { impl_->release(); }

bool GlRenderer::ready() const { return !impl_->failed; }
const std::string& GlRenderer::error() const { return impl_->error; }
const GlRenderer::Stats& GlRenderer::stats() const { return impl_->stats; }
bool GlRenderer::drewLastFrame() const { return impl_->drewLastFrame; }
int GlRenderer::framesDrawn() const { return impl_->framesDrawn; }
const gl::MeshCache& GlRenderer::meshCache() const { return impl_->meshes; }

// Each LazyProgram only stores its name and source pointers here. Compiling waits for get(), so
// these initialisers need no GL context. The name ends up in the error text.
GlRenderer::Impl::Impl()
    : lit{{"lit", gl::shaders::kLitVertex, gl::shaders::kLitFragment}},
      outline{{"outline", gl::shaders::kOutlineVertex, gl::shaders::kFlatFragment}},
      blob{{"shadow blob", gl::shaders::kBlobVertex, gl::shaders::kBlobFragment}},
      particle{{"particle", gl::shaders::kParticleVertex, gl::shaders::kParticleFragment}},
      ui{{"ui", gl::shaders::kUiVertex, gl::shaders::kUiFragment}} {}

// The values fill the members by position, so this list has to keep the order in which the struct
// declares them. Locations belong to one linked program and have to be looked up again after each
// build.
void LitUniforms::lookUp(const gl::LazyProgram& p) {
    *this = {p.uniform("uModel"),      p.uniform("uViewProj"),  p.uniform("uNormalMatrix"), p.uniform("uBoundsMin"),
             p.uniform("uBoundsSize"), p.uniform("uColor"),     p.uniform("uRainbow"),      p.uniform("uUseTexture"),
             p.uniform("uTexture"),    p.uniform("uCameraPos"), p.uniform("uKeyDir"),       p.uniform("uFillDir"),
             p.uniform("uSpecular"),   p.uniform("uRim")};
}

void OutlineUniforms::lookUp(const gl::LazyProgram& p) {
    *this = {p.uniform("uModel"),    p.uniform("uViewProj"), p.uniform("uNormalMatrix"),
             p.uniform("uViewport"), p.uniform("uWidth"),    p.uniform("uColor")};
}

void BlobUniforms::lookUp(const gl::LazyProgram& p) {
    *this = {p.uniform("uModel"), p.uniform("uViewProj"), p.uniform("uStrength")};
}

void ParticleUniforms::lookUp(const gl::LazyProgram& p) {
    *this = {p.uniform("uViewProj"),      p.uniform("uCameraRight"), p.uniform("uCameraUp"), p.uniform("uCameraPos"),
             p.uniform("uCameraForward"), p.uniform("uUseTexture"),  p.uniform("uTexture"),  p.uniform("uSoftness"),
             p.uniform("uNearFade"),      p.uniform("uNear")};
}

void UiUniforms::lookUp(const gl::LazyProgram& p) { *this = {p.uniform("uScreen"), p.uniform("uTexture")}; }

// Called on every drawn frame but does its work once per context, as forgetGpu() clears the flag.
// instanceVbo and uiVbo get names here but no storage.
void GlRenderer::Impl::makeBuffers() {
    if (buffersMade) return;
    buffersMade = true;
    // The unit quad shared by shadow blobs and particles.
    const float corners[8] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &blobVao);
    glGenBuffers(1, &blobVbo);
    glBindVertexArray(blobVao);
    glBindBuffer(GL_ARRAY_BUFFER, blobVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &instanceVbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, blobVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Centre, size with rotation, and colour advance once per instance, while attribute 0 keeps
    // divisor 0 and steps through the corners for each particle.
    for (GLuint a = 1; a <= 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    // Normalised bytes arrive as 0 to 1 and the fragment shader tests them against 0.5, so a mode
    // byte of 255 switches its option on, while 1 arrives as about 0.004 and counts as off.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, mode)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Makes no delete calls itself: the names died with their context, and the same numbers may soon
// name other objects in the new one.
void GlRenderer::Impl::forgetGpu() {
    lit.program.forget();
    outline.program.forget();
    blob.program.forget();
    particle.program.forget();
    ui.program.forget();
    failed = false;
    error.clear();
    buffersMade = false;
    blobVao = blobVbo = particleVao = instanceVbo = uiVao = uiVbo = 0;
    instanceCapacity = uiCapacity = 0;
    meshes.forget();
    textures.forget();
    fonts.forget();
    msaa.forget();
}

// Deletes for real, so the context that owns these names has to be current. Before the first drawn
// frame buffersMade is false and there are no buffer names to delete.
void GlRenderer::Impl::release() {
    if (buffersMade) {
        GLuint arrays[] = {blobVao, particleVao, uiVao};
        GLuint buffers[] = {blobVbo, instanceVbo, uiVbo};
        glDeleteVertexArrays(3, arrays);
        glDeleteBuffers(3, buffers);
    }
    lit.program.release();
    outline.program.release();
    blob.program.release();
    particle.program.release();
    ui.program.release();
    msaa.release();
}

// Rebuilds both lists from scratch each time. They hold raw component pointers, so their contents
// are meant for the current frame only.
void GlRenderer::Impl::gather(Engine& engine) {
    sceneMeshes.clear();
    particleSystems.clear();
    for (auto& ref : engine.scene().objects()) {
        SceneObject* o = ref.get();
        if (!o || !o->activeInHierarchy() || o->destroying()) continue;
        const OutlineHighlight* highlight = nullptr;
        // Marks where this object's meshes begin. With five meshes already listed and two on this
        // object, firstIndex is 5 and the closing loop covers entries 5 and 6.
        size_t firstIndex = sceneMeshes.size();
        for (auto& c : o->components()) {
            if (!c->enabled() || c->destroying()) continue;
            Component* comp = c.get();
            if (auto* h = dynamic_cast<OutlineHighlight*>(comp)) {
                // The first enabled highlight wins. It is applied after the loop because it may
                // come later in the component list than the meshes it outlines.
                if (!highlight) highlight = h;
            } else if (auto* r = dynamic_cast<MeshRenderer*>(comp)) {
                if (r->mesh) sceneMeshes.push_back({r, nullptr});
            } else if (auto* p = dynamic_cast<ParticleSystem*>(comp)) {
                if (p->particleCount() > 0) particleSystems.push_back(p);
            }
        }
        for (size_t i = firstIndex; i < sceneMeshes.size(); ++i) sceneMeshes[i].outline = highlight;
    }
}

// Depends on gather() having filled the lists for this frame. A program stays built once made, so
// a later frame without outlines or shadows merely skips asking for it.
void GlRenderer::Impl::buildNeededPrograms(Engine& engine) {
    const bool scene = !sceneMeshes.empty() && !Camera::allCameras().empty();
    bool outlined = false, shadows = false;
    for (const SceneMesh& sm : sceneMeshes) {
        outlined = outlined || sm.outline;
        shadows = shadows || sm.renderer->castShadows;
    }
    if (scene) build(lit);
    if (scene && outlined) build(outline);
    if (scene && shadows && detail.shadowBlobs) build(blob);
    if (!particleSystems.empty()) build(particle);
    const UiSystem* uiSystem = engine.system<UiSystem>();
    if (uiSystem && (!uiSystem->drawList().empty() || !uiSystem->guiLabels().empty())) build(ui);
}

void GlRenderer::render(Engine& engine) {
    Impl& m = *impl_;
    m.drewLastFrame = false;
    const GraphicsState graphics = engine.platform().graphics();
    if (graphics.lost) {
        m.stats = {};
        return;
    }
    // Checked before m.failed, because forgetGpu() clears that flag; the other way round, a
    // failure would outlast its context.
    if (graphics.generation != m.generation) {
        m.forgetGpu();
        m.generation = graphics.generation;
        // An empty signature is not comparable, so it equals no comparable one and the next frame
        // has to draw.
        m.shown = {};
    }
    if (m.failed) return;
    m.detail = currentRenderDetail();
    m.looks = &engine.service<MaterialLooks>();
    m.gather(engine);
    // Pictures swapped for the density they are drawn at are part of this frame's signature.
    if (const UiSystem* ui = engine.system<UiSystem>()) chooseSpriteDensities(ui->drawList());
    const FrameSignature signature = signFrame({engine.screenSize(), graphics.framebuffer, m.detail, &m.sceneMeshes,
                                                m.looks, engine.system<UiSystem>(), !m.particleSystems.empty()});
    Redraw& redraw = engine.redraw();
    // The picture on screen is this one already: nothing to draw, nothing to show.
    if (signature.comparable && signature == m.shown && !redraw.requested() && !redraw.continuous()) return;
    m.shown = signature;
    redraw.drawn();
    m.drewLastFrame = true;
    ++m.framesDrawn;
    // Reset only past the skip, so an undrawn frame keeps the numbers of the picture still on
    // screen.
    m.stats = {};
    engine.platform().beginDrawing(engine);

    m.makeBuffers();
    ++m.frame;
    m.assetDir = engine.config().assetDir;
    m.defaultFont = defaultFont.empty() ? m.assetDir / "fonts" / "DejaVuSans.ttf" : defaultFont;

    // The platform's clear colour, given back at the end: cameras set their own, and the
    // multisampled target starts from the platform's.
    GLfloat platformClear[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, platformClear);
    const Vec2 screen = engine.screenSize();
    // begin() reads the clear colour too, so it has to run before any camera changes it. The
    // screen size loses its fraction here: 1279.5 becomes 1279.
    m.msaa.begin(graphics.framebuffer, static_cast<int>(screen.x), static_cast<int>(screen.y), m.detail.samples);
    m.stats.samples = m.msaa.samples();
    // Before anything is uploaded: a build's scratch memory in the driver is then given back
    // before textures and meshes take their room, which keeps the heap's peak down.
    m.buildNeededPrograms(engine);
    for (auto& camera : Camera::allCameras()) {
        m.drawCamera(*camera);
        ++m.stats.cameras;
    }
    m.drawOverlay(engine);
    m.msaa.resolve(graphics.framebuffer);

    // Leave plain state for the platform (clears, screenshots).
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    // glClear obeys the write masks, so one left closed would keep the platform's next clear from
    // reaching that buffer.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(platformClear[0], platformClear[1], platformClear[2], platformClear[3]);
    // Meshes that are gone free their buffers now and then, not every frame.
    if (m.frame % 120 == 0) m.meshes.sweep();
}

}  // namespace eng
