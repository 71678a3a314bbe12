// Quality levels to render details: the levels the game uses differ, and presets' flags carry over.
#include "engine/render/gl/render_detail.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace eng;

TEST(RenderDetail, UsedLevelsStepUpInDetailAndFollowTheirPresets) {
    Engine engine;
    const RenderDetail low = renderDetailFor(2, QualitySettings::level(2));
    const RenderDetail mid = renderDetailFor(4, QualitySettings::level(4));
    const RenderDetail high = renderDetailFor(6, QualitySettings::level(6));
    EXPECT_FALSE(low.shadowBlobs);
    EXPECT_TRUE(mid.shadowBlobs);
    EXPECT_EQ(low.rim, 0.0f);
    EXPECT_GT(mid.rim, 0.0f);
    EXPECT_GE(high.rim, mid.rim);
    EXPECT_FALSE(mid.outlineGlow);
    EXPECT_TRUE(high.outlineGlow);
    EXPECT_FALSE(renderDetailFor(0, QualitySettings::level(0)).stencilOutline);
    EXPECT_EQ(renderDetailFor(0, QualitySettings::level(0)).textureMipBase, 2);

    // Tuned presets (from the game's data) decide shadows and mip limits.
    QualityLevel tuned = QualitySettings::level(2);
    tuned.shadows = true;
    tuned.textureMipLimit = 7;
    EXPECT_TRUE(renderDetailFor(2, tuned).shadowBlobs);
    EXPECT_EQ(renderDetailFor(2, tuned).textureMipBase, 2);
    // Out-of-range levels are clamped like the settings clamp them.
    EXPECT_EQ(renderDetailFor(99, tuned).rim, renderDetailFor(6, tuned).rim);
}
