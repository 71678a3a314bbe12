// Shared set-up for renderer tests: an offscreen ES 3.0 context, an engine whose screen matches
// it, the UI system and the GL renderer, and pixel reading.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/material_looks.h"
#include "engine/render/gl/offscreen_context.h"
#include "engine/render/quality.h"
#include "engine/ui/ui_system.h"

namespace gltest {

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb toRgb(const eng::Color& c) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b)};
}

inline bool near(const Rgb& a, const Rgb& b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Hue in degrees (0..360) and saturation.
inline float hue(const Rgb& c) {
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    if (d <= 1e-6f) return 0;
    float h = mx == r ? std::fmod((g - b) / d, 6.0f) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

inline float hueDistance(float a, float b) {
    float d = std::abs(a - b);
    return std::min(d, 360 - d);
}

// A fixed-step platform whose graphics context a test can lose and replace.
class ContextPlatform : public eng::NullPlatform {
public:
    using NullPlatform::NullPlatform;
    eng::GraphicsState graphics() const override { return state; }
    eng::GraphicsState state;
};

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 240;

    void SetUp() override {
        std::string why;
        context = eng::gl::OffscreenContext::create(kWidth, kHeight, why);
        if (!context) GTEST_SKIP() << "no offscreen GL ES 3.0 context here: " << why;
        auto owned = std::make_unique<ContextPlatform>(1.0f / 60.0f, eng::Vec2(kWidth, kHeight));
        platform = owned.get();
        eng::EngineConfig config;
        config.assetDir = TOYSHELF_SOURCE_ASSETS;
        engine = std::make_unique<eng::Engine>(config, std::move(owned));
        ui = &eng::installUi(*engine);
        renderer = &engine->addSystem<eng::GlRenderer>();
        // Material looks as a game's content registers them (the tests' rainbow materials).
        engine->service<eng::MaterialLooks>() = {{"_ISRAINBOW_OFF"}, "_NoRainBowColor"};
    }
    void TearDown() override {
        engine.reset();  // its GL objects go while the context is still current
        context.reset();
    }

    void build(std::function<void()> fn) {
        engine->registerScene("S", std::move(fn));
        engine->loadSceneNow("S");
    }
    // Steps one frame (the renderer draws in it) and reads the result.
    void frame() {
        engine->step();
        context->finish();
        pixels = context->readPixels();
        ASSERT_TRUE(renderer->ready()) << renderer->error();
    }
    // Screen pixels, origin at the bottom left.
    Rgb at(int x, int y) const {
        x = std::clamp(x, 0, kWidth - 1), y = std::clamp(y, 0, kHeight - 1);
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Rgb at(eng::Vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels in [x0, x1) x [y0, y1) that satisfy `pred`.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& pred) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) n += pred(at(x, y)) ? 1 : 0;
        return n;
    }

    std::unique_ptr<eng::gl::OffscreenContext> context;
    ContextPlatform* platform = nullptr;
    std::unique_ptr<eng::Engine> engine;
    eng::UiSystem* ui = nullptr;
    eng::GlRenderer* renderer = nullptr;
    std::vector<uint8_t> pixels;
};

// A main camera at (0, 0, -5) looking along +z at the origin.
inline eng::Ref<eng::Camera> makeCamera(eng::Color background) {
    auto o = eng::SceneObject::create("Main Camera");
    o->setTag(eng::Camera::kMainTag);
    o->transform().setPosition({0, 0, -5});
    auto cam = o->addComponent<eng::Camera>();
    cam->fieldOfView = 40;
    cam->backgroundColor = background;
    return cam;
}

}  // namespace gltest
