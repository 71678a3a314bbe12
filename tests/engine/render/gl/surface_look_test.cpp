// Material to look: the rainbow switch and its plain colour, the main colour, transparency.
#include "engine/render/gl/surface_look.h"

#include <gtest/gtest.h>

#include <functional>

using namespace eng;

TEST(SurfaceLook, RainbowWhileTheKeywordIsSetThenThePlainColour) {
    const Color plain{0.2f, 0.5f, 0.9f, 1.0f}, main{0.9f, 0.1f, 0.1f, 1.0f};
    struct Case {
        const char* name;
        std::function<void(Material&)> setup;
        bool rainbow;
        Color color;
    } cases[] = {
        {"as authored: plain colour and the keyword set",
         [&](Material& m) { m.setColor("_NoRainBowColor", plain), m.enableKeyword("_ISRAINBOW_OFF"); }, true, main},
        {"given a colour: keyword cleared", [&](Material& m) { m.setColor("_NoRainBowColor", plain); }, false, plain},
        {"keyword on", [&](Material& m) { m.setShader("Toy/Rainbow"), m.enableKeyword("_ISRAINBOW_ON"); }, true, main},
        {"rainbow shader without keyword or plain colour", [&](Material& m) { m.setShader("Toy/Rainbow"); }, false,
         main},
        {"ordinary material", [&](Material&) {}, false, main},
    };
    for (const auto& c : cases) {
        Material m;
        m.setColor(main);
        c.setup(m);
        const SurfaceLook look = surfaceLook(&m);
        EXPECT_EQ(look.rainbow, c.rainbow) << c.name;
        EXPECT_EQ(look.color, c.color) << c.name;
    }
    EXPECT_EQ(surfaceLook(nullptr).color, Color::white());
}

TEST(SurfaceLook, TransparentByFlagOrByQueue) {
    Material flag, queue, opaque;
    flag.transparent = true;
    queue.renderQueue = 3100;
    EXPECT_TRUE(surfaceLook(&flag).transparent);
    EXPECT_TRUE(surfaceLook(&queue).transparent);
    EXPECT_FALSE(surfaceLook(&opaque).transparent);
}
