// The toggle button's grey look: an overlay when there is one, otherwise a tint of the image.
#include "toolkit/btn_gray.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

namespace {

// The scene builder fills btn, image and mask, so a test must call build() before it touches them.
// Without an overlay, mask stays null here and btn->mask is never assigned.
class BtnGrayTest : public ::testing::Test {
protected:
    void build(bool withMask) {
        engine.registerScene("S", [this, withMask] {
            auto o = eng::SceneObject::create("Toggle");
            image = o->addComponent<eng::Image>();
            image->setColor(authored);
            btn = o->addComponent<BtnGray>();
            btn->sp = image;
            if (withMask) {
                mask = eng::SceneObject::create("Mask", o);
                // Starts hidden, so that seeing it active later can only come from setGray(true).
                mask->setActive(false);
                btn->mask = mask;
            }
        });
        engine.loadSceneNow("S");
    }
    // Chosen unlike both tints the tests look for, white and 200/255 (about 0.78) in each channel,
    // so an untouched image can't be mistaken for a tinted one.
    const eng::Color authored{0.2f, 0.6f, 0.9f, 0.8f};
    eng::Engine engine;
    eng::Ref<eng::Image> image;
    eng::Ref<BtnGray> btn;
    eng::Ref<eng::SceneObject> mask;
};

TEST_F(BtnGrayTest, WithAnOverlayShowsItAndLeavesTheImage) {
    build(true);
    btn->setGray(true);
    EXPECT_TRUE(btn->isGray);
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_EQ(image->color(), authored);
    btn->setGray(false);
    EXPECT_FALSE(btn->isGray);
    EXPECT_FALSE(mask->activeSelf());
    // White here would mean that the tint path had also run, although an overlay was present.
    EXPECT_EQ(image->color(), authored);
}

TEST_F(BtnGrayTest, WithoutAnOverlayTintsGreyThenWhite) {
    build(false);
    EXPECT_FALSE(btn->isGray);
    engine.runFrames(2);
    EXPECT_EQ(image->color(), authored);  // untouched until the first call
    btn->setGray(!btn->isGray);
    EXPECT_TRUE(btn->isGray);
    EXPECT_EQ(image->color(), eng::Color::rgb255(200, 200, 200));
    btn->setGray(!btn->isGray);
    EXPECT_FALSE(btn->isGray);
    EXPECT_EQ(image->color(), eng::Color::white());  // not the authored colour
}

}  // namespace
