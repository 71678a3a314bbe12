// The GL renderer: set-up, the frame's scene gathering, and the order of passes.
#include "engine/render/gl/gl_renderer.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/gl/renderer_impl.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace eng {

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() { impl_->release(); }

bool GlRenderer::ready() const { return !impl_->failed; }
const std::string& GlRenderer::error() const { return impl_->error; }
const GlRenderer::Stats& GlRenderer::stats() const { return impl_->stats; }
const gl::MeshCache& GlRenderer::meshCache() const { return impl_->meshes; }

bool GlRenderer::Impl::init() {
    if (initialised) return !failed;
    initialised = true;
    struct Source {
        gl::Program* program;
        const char* name;
        const char* vertex;
        const char* fragment;
    } sources[] = {
        {&lit, "lit", gl::shaders::kLitVertex, gl::shaders::kLitFragment},
        {&outline, "outline", gl::shaders::kOutlineVertex, gl::shaders::kFlatFragment},
        {&blob, "shadow blob", gl::shaders::kBlobVertex, gl::shaders::kBlobFragment},
        {&particle, "particle", gl::shaders::kParticleVertex, gl::shaders::kParticleFragment},
        {&ui, "ui", gl::shaders::kUiVertex, gl::shaders::kUiFragment},
    };
    for (auto& s : sources) {
        std::string why;
        s.program->id = gl::buildProgram(s.vertex, s.fragment, why);
        if (!s.program->id) {
            failed = true;
            error = std::string("the ") + s.name + " program does not build: " + why;
            Log::error("renderer: " + error);
            return false;
        }
    }
    litU = {lit.uniform("uModel"),     lit.uniform("uViewProj"),   lit.uniform("uNormalMatrix"),
            lit.uniform("uBoundsMin"), lit.uniform("uBoundsSize"), lit.uniform("uColor"),
            lit.uniform("uRainbow"),   lit.uniform("uUseTexture"), lit.uniform("uTexture"),
            lit.uniform("uCameraPos"), lit.uniform("uKeyDir"),     lit.uniform("uFillDir"),
            lit.uniform("uSpecular"),  lit.uniform("uRim")};
    outlineU = {outline.uniform("uModel"),    outline.uniform("uViewProj"), outline.uniform("uNormalMatrix"),
                outline.uniform("uViewport"), outline.uniform("uWidth"),    outline.uniform("uColor")};
    blobU = {blob.uniform("uModel"), blob.uniform("uViewProj"), blob.uniform("uStrength")};
    particleU = {particle.uniform("uViewProj"),  particle.uniform("uCameraRight"),   particle.uniform("uCameraUp"),
                 particle.uniform("uCameraPos"), particle.uniform("uCameraForward"), particle.uniform("uUseTexture"),
                 particle.uniform("uTexture"),   particle.uniform("uSoftness"),      particle.uniform("uNearFade"),
                 particle.uniform("uNear")};
    uiU = {ui.uniform("uScreen"), ui.uniform("uTexture")};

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
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, mode)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void GlRenderer::Impl::release() {
    if (!initialised) return;
    GLuint arrays[] = {blobVao, particleVao, uiVao};
    GLuint buffers[] = {blobVbo, instanceVbo, uiVbo};
    glDeleteVertexArrays(3, arrays);
    glDeleteBuffers(3, buffers);
    for (auto* p : {&lit, &outline, &blob, &particle, &ui})
        if (p->id) glDeleteProgram(p->id);
}

void GlRenderer::Impl::gather(Engine& engine) {
    sceneMeshes.clear();
    particleSystems.clear();
    for (auto& ref : engine.scene().objects()) {
        SceneObject* o = ref.get();
        if (!o || !o->activeInHierarchy() || o->destroying()) continue;
        const OutlineHighlight* highlight = nullptr;
        size_t firstIndex = sceneMeshes.size();
        for (auto& c : o->components()) {
            if (!c->enabled() || c->destroying()) continue;
            Component* comp = c.get();
            if (auto* h = dynamic_cast<OutlineHighlight*>(comp)) {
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

void GlRenderer::render(Engine& engine) {
    Impl& m = *impl_;
    m.stats = {};
    if (!m.init()) return;
    ++m.frame;
    m.detail = currentRenderDetail();
    m.assetDir = engine.config().assetDir;
    m.looks = &engine.service<MaterialLooks>();
    m.defaultFont = defaultFont.empty() ? m.assetDir / "fonts" / "DejaVuSans.ttf" : defaultFont;

    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    m.gather(engine);
    for (auto& camera : Camera::allCameras()) {
        m.drawCamera(*camera);
        ++m.stats.cameras;
    }
    m.drawOverlay(engine);

    // Leave plain state for the platform (clears, screenshots).
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    // Meshes that are gone free their buffers now and then, not every frame.
    if (m.frame % 120 == 0) m.meshes.sweep();
}

}  // namespace eng
