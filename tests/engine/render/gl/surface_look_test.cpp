// Material to look: the rainbow switch and its plain colour, the main colour, transparency.
#include "engine/render/gl/surface_look.h"

#include <gtest/gtest.h>

#include <functional>

using namespace eng;

namespace {
// As the squeeze ball's content registers them.
const MaterialLooks kLooks{{"_ISRAINBOW_OFF", "_ISRAINBOW_ON"}, "_NoRainBowColor"};
}  // namespace

TEST(SurfaceLook, RainbowWhileTheKeywordIsSetThenThePlainColour) {
    // Two clearly different colours, so the result tells which one was chosen. A set keyword wins
    // and reports the main colour beside the rainbow; without it the plain colour is used if the
    // material has one, otherwise the main colour. The shader's name alone decides nothing.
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
        // A fresh material for each case keeps keywords and colours from leaking into the next;
        // the main colour goes in before the case's own changes.
        Material m;
        m.setColor(main);
        c.setup(m);
        const SurfaceLook look = surfaceLook(&m, kLooks);
        EXPECT_EQ(look.rainbow, c.rainbow) << c.name;
        EXPECT_EQ(look.color, c.color) << c.name;
    }
    // A missing material is accepted and drawn white.
    EXPECT_EQ(surfaceLook(nullptr, kLooks).color, Color::white());
}

TEST(SurfaceLook, WithoutATableEveryMaterialShowsItsMainColour) {
    Material m;
    m.setColor({0.9f, 0.1f, 0.1f, 1.0f});
    m.setColor("_NoRainBowColor", {0.2f, 0.5f, 0.9f, 1.0f});
    m.enableKeyword("_ISRAINBOW_OFF");
    // The same settings give a rainbow with kLooks; with an empty table neither the keyword nor
    // the plain colour has any meaning.
    const SurfaceLook look = surfaceLook(&m, MaterialLooks{});
    EXPECT_FALSE(look.rainbow);
    EXPECT_EQ(look.color, m.color());
}

TEST(SurfaceLook, TransparentByFlagOrByQueue) {
    Material flag, queue, opaque;
    // Each material sets just one of the two conditions, so either must be enough by itself, while
    // a default material meets neither.
    flag.transparent = true;
    queue.renderQueue = 3100;
    EXPECT_TRUE(surfaceLook(&flag, kLooks).transparent);
    EXPECT_TRUE(surfaceLook(&queue, kLooks).transparent);
    EXPECT_FALSE(surfaceLook(&opaque, kLooks).transparent);
}
