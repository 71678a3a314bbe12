// A scene of the whole game drawn for real, offscreen, at a phone's shape: what the screen tests
// that compare two pictures of one frame share. The scene runs past its opening covers and fades
// without drawing; then time stands still, so two pictures differ only by what a test changed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "assembly/game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/offscreen_context.h"
#include "tests/content/phone_game.h"

namespace content_tests {

struct Shape {
    int width, height;
};
inline void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

inline const char* const kScenes[] = {"MainScene",     "SqueezeBall", "ChopSponge", "KnockNails",
                                      "ChristmasTree", "SmashGlass",  "MatchThree"};

class DrawnScene : public ::testing::TestWithParam<std::tuple<const char*, Shape>> {
protected:
    void SetUp() override {
        eng::Log::setConsole(false);
        auto [scene, shape] = GetParam();
        std::string why;
        context_ = eng::gl::OffscreenContext::create(shape.width, shape.height, why);
        if (!context_) GTEST_SKIP() << "no offscreen GL ES 3.0 context here: " << why;
        const eng::Vec2 size(static_cast<float>(shape.width), static_cast<float>(shape.height));
        auto platform = std::make_unique<eng::NullPlatform>(1.0f / 60.0f, size);
        platform_ = platform.get();
        game_ = phoneGame(size, std::move(platform));
        engine_ = &game_->engine();
        engine_->loadSceneNow(scene);
        engine_->runFrames(90);
        renderer_ = &engine_->addSystem<eng::GlRenderer>();
        platform_->setFrameTime(0);
    }
    void TearDown() override {
        game_.reset();
        context_.reset();
        eng::Log::setConsole(true);
    }

    // One frame, drawn and read back (RGBA, bottom row first).
    std::vector<uint8_t> drawFrame() {
        engine_->step();
        context_->finish();
        return context_->readPixels();
    }

    std::unique_ptr<eng::gl::OffscreenContext> context_;
    std::unique_ptr<assembly::Game> game_;
    eng::Engine* engine_ = nullptr;
    eng::NullPlatform* platform_ = nullptr;
    eng::GlRenderer* renderer_ = nullptr;
};

inline std::string drawnSceneName(const ::testing::TestParamInfo<DrawnScene::ParamType>& info) {
    auto [scene, shape] = info.param;
    return std::string(scene) + "_" + std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

}  // namespace content_tests
