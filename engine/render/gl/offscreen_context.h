// An offscreen OpenGL ES 3.0 context (EGL pbuffer, no window or display) for tests, benchmarks and tools.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng::gl {

class OffscreenContext {
public:
    // Tries Mesa's surfaceless platform, then the default display. Null with a reason in `error`
    // when no ES 3.0 context can be made here.
    static std::unique_ptr<OffscreenContext> create(int width, int height, std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void makeCurrent();
    int width() const { return width_; }
    int height() const { return height_; }
    // The drawn pixels as RGBA, rows from the bottom up (GL order).
    std::vector<uint8_t> readPixels() const;
    // Waits until the GPU has finished everything queued.
    void finish() const;
    std::string rendererName() const;

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace eng::gl
