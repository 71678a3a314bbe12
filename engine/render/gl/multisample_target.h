// The multisampled framebuffer a frame is drawn into when the quality level asks for
// anti-aliasing, resolved into the platform's target (the window or its letterbox framebuffer).
#pragma once

#include <GLES3/gl3.h>

namespace eng::gl {

// Our own target rather than a multisampled window: the level is chosen after the context exists
// and changes at run time, and a multisampled window could not take the letterbox copy.
class MultisampleTarget {
public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // The framebuffer to draw this frame into, bound: this one, `width` x `height` with up to
    // `samples` samples (fewer when the driver offers fewer), cleared to the current clear colour
    // as the platform left it; or `target` itself when `samples` is 0, when `target` is
    // multisampled already, or when no multisampled storage can be made or copied from here (not
    // tried again until forget()).
    GLuint begin(GLuint target, int width, int height, int samples);
    // Averages the samples into `target` and leaves it bound; nothing when begin() gave `target`.
    void resolve(GLuint target);
    // Samples per pixel of the current frame; 0 without multisampling.
    int samples() const { return active_ ? samples_ : 0; }

    // The context is gone: names dropped, not deleted.
    void forget();
    void release();

private:
    bool make(GLuint target, int width, int height, int samples);

    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, asked_ = 0, samples_ = 0;
    // The target the storage was made to match (its colour format).
    GLuint target_ = 0;
    GLenum format_ = 0;
    bool active_ = false;
    bool unavailable_ = false;
    // The first copy after the storage is made is checked; later ones are not (glGetError stalls).
    bool checkResolve_ = false;
};

}  // namespace eng::gl
