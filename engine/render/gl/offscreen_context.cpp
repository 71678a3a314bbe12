// EGL pbuffer contexts.
#include "engine/render/gl/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

namespace eng::gl {

namespace {

// Returns a display that is already initialised, or EGL_NO_DISPLAY when both attempts fail.
EGLDisplay openDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // A non-null entry point does not prove that the platform is supported, so the display must
    // also initialise before it is accepted; otherwise the default display is tried.
    if (getPlatformDisplay) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) return d;
    return EGL_NO_DISPLAY;
}

}  // namespace

// On success the new context is already current on the calling thread. Each failure path destroys
// what was made up to that point and leaves its reason in `error`.
std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height, std::string& error) {
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        error = "no EGL display";
        return nullptr;
    }
    // The colour, depth and stencil sizes are minimums, so the chosen config may have more bits.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES3_BIT,
                                    EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    24,
                                    EGL_STENCIL_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds even when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        error = "no EGL config for an ES 3.0 pbuffer with depth and stencil";
        eglTerminate(display);
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound on this thread, so this comes before it.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    // Without a context no surface is requested, and the single check below covers a failure of
    // either one or of making them current.
    EGLSurface surface = context ? eglCreatePbufferSurface(display, config, surfaceAttribs) : EGL_NO_SURFACE;
    if (!context || surface == EGL_NO_SURFACE || !eglMakeCurrent(display, surface, surface, context)) {
        error = "cannot make an ES 3.0 pbuffer context current";
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        if (context) eglDestroyContext(display, context);
        eglTerminate(display);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    c->display_ = display;
    c->surface_ = surface;
    c->context_ = context;
    c->width_ = width;
    c->height_ = height;
    return c;
}

OffscreenContext::~OffscreenContext() {
    // EGL puts off destroying a surface or context while it is current, so both are unbound first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(display_, surface_);
    eglDestroyContext(display_, context_);
    // The display is shared by every context of the process; it stays initialised.
}

void OffscreenContext::makeCurrent() { eglMakeCurrent(display_, surface_, surface_, context_); }

// Reads from whichever context is current, so call makeCurrent() first if another one may be. The
// call waits for the drawing queued before it, and leaves framebuffer 0 bound for reading.
std::vector<uint8_t> OffscreenContext::readPixels() const {
    // The cast comes first so that the product is computed in size_t rather than int. A 64 by 64
    // surface gives 16384 bytes.
    std::vector<uint8_t> px(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows are packed without padding, as the vector's size assumes. With an alignment of 8, a row
    // 3 pixels wide would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

void OffscreenContext::finish() const { glFinish(); }

std::string OffscreenContext::rendererName() const {
    // glGetString returns null when no context is current, and a std::string must not be built
    // from null.
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return s ? s : "";
}

}  // namespace eng::gl
