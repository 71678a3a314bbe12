// The pop-it models' outlines: the heart closes in a proper point, not a thin stalk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "assembly/game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace {

TEST(PopitModels, TheHeartEndsInAPointAsWideAsItsSidesNotAStalk) {
    eng::Log::setConsole(false);
    eng::EngineConfig config;
    config.assetDir = TOYSHELF_ASSET_DIR;
    assembly::Game game({.config = config});
    eng::Engine& engine = game.engine();
    engine.registerScene("Empty", [] {});
    engine.loadSceneNow("Empty");
    auto heart = engine.instantiate(engine.resources().getTemplate("Models/PopitHeart"));
    auto body = heart->getComponent<eng::MeshRenderer>();
    ASSERT_TRUE(body && body->mesh);

    // The slab lies in the model's xz plane, z up on the screen.
    const auto& vs = body->mesh->positions;
    float bottom = std::numeric_limits<float>::max(), top = -bottom;
    for (const auto& v : vs) bottom = std::min(bottom, v.z), top = std::max(top, v.z);
    const float height = top - bottom;
    // How far the outline reaches either way of the middle within `rise` of the bottom.
    auto halfWidthAt = [&](float rise) {
        float w = 0;
        for (const auto& v : vs)
            if (v.z - bottom <= rise) w = std::max(w, std::abs(v.x));
        return w;
    };
    // A point opens like a wedge: sides at 35 degrees or more from upright, close to the tip and
    // further up. A curve from sines rises in a far narrower stalk there.
    for (float share : {0.04f, 0.08f, 0.15f}) {
        SCOPED_TRACE(share);
        const float rise = share * height;
        EXPECT_GT(halfWidthAt(rise), rise * std::tan(35.0f * 3.14159265f / 180));
    }
    eng::Log::setConsole(true);
}

}  // namespace
