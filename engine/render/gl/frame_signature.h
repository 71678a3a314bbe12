// A fingerprint of everything the GL renderer would draw in a frame: two frames with the same one
// look the same, so the second need not be drawn or shown.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/render_detail.h"

namespace eng {

class Camera;
struct MaterialLooks;
class UiSystem;
struct SceneMesh;

// 64-bit FNV-1a over the bytes of plain values, in the order they are mixed in.
class Fingerprint {
public:
    template <class T>
    void mix(const T& value) {
        bytes(&value, sizeof(T));
    }
    void mix(std::string_view text) {
        mix(text.size());
        bytes(text.data(), text.size());
    }
    void bytes(const void* data, size_t size);
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

struct FrameInputs {
    Vec2 screen;
    unsigned framebuffer = 0;
    RenderDetail detail;
    const std::vector<SceneMesh>* meshes = nullptr;
    const MaterialLooks* looks = nullptr;
    const UiSystem* ui = nullptr;
    // Living particles move every frame: a frame with any is never the same as the last.
    bool particles = false;
};

// Empty when the frame must be drawn whatever came before (particles).
struct FrameSignature {
    bool comparable = false;
    uint64_t value = 0;
    bool operator==(const FrameSignature&) const = default;
};

FrameSignature signFrame(const FrameInputs& in);

}  // namespace eng
