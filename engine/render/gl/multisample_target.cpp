// Multisampled drawing and its resolve.
#include "engine/render/gl/multisample_target.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace eng::gl {

namespace {

// Lets a frame be drawn into an off-screen multisampled framebuffer and then copied, smoothed,
// into the platform's. begin() picks where to draw: it reuses the buffers while size, sample count
// and target are unchanged, rebuilds them through make() otherwise, and falls back to the target
// itself when multisampling cannot work. resolve() copies only if begin() chose the off-screen
// path, so the two are called in pairs with the same target. A failure sets unavailable_, which
// keeps drawing direct until forget() clears it.
bool multisampled(GLuint target) {
    GLint buffers = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    return buffers > 0;
}

// The colour format matching `target`'s, which a resolving copy requires; 0 when we have none.
GLenum colorFormatOf(GLuint target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // The default framebuffer, name 0, is asked about GL_BACK, since it has no
    // GL_COLOR_ATTACHMENT0.
    const GLenum attachment = target ? GL_COLOR_ATTACHMENT0 : GL_BACK;
    auto bits = [&](GLenum what) {
        GLint v = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &v);
        return v;
    };
    const GLint r = bits(GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE), g = bits(GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE),
                b = bits(GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE), a = bits(GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
    // Alpha has to match as well: sizes 8, 8, 8, 8 give GL_RGBA8 and 8, 8, 8, 0 give GL_RGB8,
    // while 10-bit colour gives 0 and make() returns false.
    if (r == 8 && g == 8 && b == 8) return a == 8 ? GL_RGBA8 : a == 0 ? GL_RGB8 : 0;
    if (r == 5 && g == 6 && b == 5 && a == 0) return GL_RGB565;
    return 0;
}

}  // namespace

MultisampleTarget::~MultisampleTarget() { release(); }

void MultisampleTarget::forget() {
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = asked_ = samples_ = 0;
    target_ = 0;
    format_ = 0;
    active_ = unavailable_ = false;
}

// Ends in forget(), which also clears unavailable_, so callers that give up set that flag after
// this call.
void MultisampleTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    const GLuint buffers[2] = {color_, depth_};
    if (color_ || depth_) glDeleteRenderbuffers(2, buffers);
    forget();
}

bool MultisampleTarget::make(GLuint target, int width, int height, int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    format_ = colorFormatOf(target);
    if (format_ == 0 || most < 2) return false;
    // The names are made once; a change of size only gives them new storage.
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        GLuint ids[2] = {0, 0};
        glGenRenderbuffers(2, ids);
        color_ = ids[0];
        depth_ = ids[1];
    }
    // Older errors are cleared first, so that the check in the loop speaks only for these
    // allocations.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Fewer samples when the driver offers fewer or the memory is short.
    for (int n = std::min(samples, most); n >= 2; n /= 2) {
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, format_, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        // Halves the count and tries again: asked for 8 with a limit of 4, the loop tries 4, then
        // 2, then make() returns false.
        if (glGetError() != GL_NO_ERROR) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) continue;
        GLint got = n;
        // The driver may round the count up, so the real one is read back while fbo_ is bound.
        glGetIntegerv(GL_SAMPLES, &got);
        samples_ = std::max(2, static_cast<int>(got));
        width_ = width;
        height_ = height;
        // Keeps the request, not the result. If 4 was asked and 2 obtained, comparing against
        // samples_ would make begin() rebuild on every frame.
        asked_ = samples;
        target_ = target;
        checkResolve_ = true;
        return true;
    }
    return false;
}

GLuint MultisampleTarget::begin(GLuint target, int width, int height, int samples) {
    active_ = false;
    if (samples < 2 || unavailable_ || width <= 0 || height <= 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        return target;
    }
    if (width != width_ || height != height_ || samples != asked_ || target != target_) {
        // A target that is multisampled itself (a browser's antialiased canvas) cannot take the
        // copy, and smooths its edges already.
        if (multisampled(target)) {
            release();
            unavailable_ = true;
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            return target;
        }
        if (!make(target, width, height, samples)) {
            release();
            unavailable_ = true;
            Log::warning("multisampled drawing is not available here; edges are drawn without smoothing");
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            return target;
        }
    }
    active_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The platform has cleared its target with this colour; ours starts the same.
    GLfloat clear[4] = {0, 0, 0, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box and the write masks, so whatever earlier drawing left set is
    // opened up first.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return fbo_;
}

void MultisampleTarget::resolve(GLuint target) {
    if (!active_) return;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    if (checkResolve_) {
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    // Both rectangles are identical because ES 3.0 allows no scaling or offset when the source is
    // multisampled. Only the first copy after make() is tested for errors.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (checkResolve_) {
        checkResolve_ = false;
        // A driver that refuses the copy would leave every frame blank: draw straight in instead.
        if (glGetError() != GL_NO_ERROR) {
            release();
            unavailable_ = true;
            Log::warning("the multisampled frame cannot be copied to the screen; edges are drawn without smoothing");
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            return;
        }
    }
    // The samples are not needed after the copy: tiled GPUs then never write them out.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    const GLenum gone[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, gone);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace eng::gl
