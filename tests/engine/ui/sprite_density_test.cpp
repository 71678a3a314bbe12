// Choosing a sprite's picture among its denser copies, and what stays put when it changes.
#include "engine/ui/sprite_density.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;

namespace {

TEST(SpriteDensity, TheClosestByRatioAndTheShownOneKeptNearTheMiddle) {
    const std::vector<float> oneTwo{1, 2}, upToFour{1, 2, 4};
    struct Case {
        std::vector<float> available;
        float wanted, current, chosen;
    } cases[] = {
        {oneTwo, 1, 1, 1},      {oneTwo, 0.5f, 1, 1},  {oneTwo, 1.4f, 1, 1},   {oneTwo, 1.5f, 1, 2},
        {oneTwo, 5, 1, 2},      {upToFour, 3, 1, 4},   {upToFour, 2.7f, 1, 2}, {{}, 3, 1, 1},
        {{1}, 4, 1, 1},         {oneTwo, -1, 1, 1},
        // Near the middle the shown picture stays; clearly past it, it gives way.
        {oneTwo, 1.35f, 2, 2},  {oneTwo, 1.2f, 2, 1},  {oneTwo, 1.5f, 1, 2},   {oneTwo, 1.55f, 1, 2},
        {oneTwo, 1.45f, 2, 2},  {oneTwo, 1.3f, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(closestDensity(c.available, c.wanted, c.current), c.chosen)
            << c.available.size() << " densities, wanted " << c.wanted << ", showing " << c.current;
}

class SpriteFiles : public uitest::UiTest {
protected:
    std::filesystem::path root;
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("sprite_density_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Sprites");
        engine->resources().setRoot(root);
        build([] {});
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void picture(const std::string& name, int w, int h) {
        std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 200);
        ASSERT_TRUE(stbi_write_png((root / "Sprites" / name).string().c_str(), w, h, 4, px.data(), w * 4));
    }
    // An image command covering `w` x `h` screen pixels.
    static UiDrawCommand drawn(const std::shared_ptr<Sprite>& s, float w, float h) {
        UiDrawCommand c;
        c.sprite = s;
        c.corners = {Vec2{0, 0}, Vec2{0, h}, Vec2{w, h}, Vec2{w, 0}};
        return c;
    }
};

TEST_F(SpriteFiles, DenserCopiesAreFoundBesideThePictureWhenTheyAreItsScaleTimesItsSize) {
    picture("card.png", 30, 20);
    picture("card@2x.png", 60, 40);
    picture("card@3x.png", 80, 60);  // not three times the picture: another picture
    std::ofstream(root / "Sprites/card@4x.png") << "not a picture";
    picture("plain.png", 30, 20);
    auto card = engine->resources().get<Sprite>("Sprites/card");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->files, (std::map<float, std::filesystem::path>{{1.0f, root / "Sprites/card.png"},
                                                                   {2.0f, root / "Sprites/card@2x.png"}}));
    auto plain = engine->resources().get<Sprite>("Sprites/plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->files.size(), 1u);

    // A copy that arrives later (the web's second download) is found when looked for again.
    picture("plain@2x.png", 60, 40);
    EXPECT_EQ(findSpriteFiles(engine->resources()), 1);
    EXPECT_EQ(plain->files.size(), 2u);
    EXPECT_EQ(findSpriteFiles(engine->resources()), 0);
    // Without copies, a picture drawn large stays at 1x.
    auto card1x = std::make_shared<Sprite>(*card);
    card1x->files.erase(2.0f);
    EXPECT_EQ(chooseSpriteDensities({drawn(card1x, 90, 60)}), 0);
    EXPECT_EQ(card1x->texturePath, root / "Sprites/card.png");
}

TEST_F(SpriteFiles, ASwapKeepsTheSameSpriteInPlaceWithItsLayout) {
    picture("panel.png", 30, 20);
    picture("panel@2x.png", 60, 40);
    auto panel = engine->resources().get<Sprite>("Sprites/panel");
    ASSERT_TRUE(panel);
    panel->border = Vec4(4, 5, 6, 7);
    auto img = SceneObject::create("I")->addComponent<Image>();
    img->setSprite(panel);
    img->setNativeSize();
    const Vec2 nativeAt1x = img->rectTransform().size();

    // Drawn at 3 screen pixels per picture pixel (the largest of two places it is drawn).
    EXPECT_EQ(chooseSpriteDensities({drawn(panel, 30, 20), drawn(panel, 90, 60)}), 1);
    EXPECT_EQ(engine->resources().get<Sprite>("Sprites/panel"), panel);
    EXPECT_EQ(panel->texturePath, root / "Sprites/panel@2x.png");
    EXPECT_EQ(panel->size, Vec2(60, 40));
    EXPECT_EQ(panel->pixelsPerUnit, 2);
    EXPECT_EQ(panel->border, Vec4(8, 10, 12, 14));
    EXPECT_EQ(panel->unitSize(), Vec2(30, 20));
    img->setNativeSize();
    EXPECT_EQ(img->rectTransform().size(), nativeAt1x);
    EXPECT_EQ(chooseSpriteDensities({drawn(panel, 90, 60)}), 0) << "nothing to change";

    // A sliced plate is drawn at its canvas scale, whatever its rect's size.
    UiDrawCommand sliced = drawn(panel, 300, 300);
    sliced.imageType = Image::Type::Sliced;
    sliced.unitScale = {0.8f, 0.8f};
    EXPECT_EQ(drawnDensity(sliced), 0.8f);
    EXPECT_EQ(chooseSpriteDensities({sliced}), 1);
    EXPECT_EQ(panel->pixelsPerUnit, 1);
    EXPECT_EQ(panel->border, Vec4(4, 5, 6, 7));
    EXPECT_EQ(panel->size, Vec2(30, 20));

    // A copy gone from the disk leaves the shown picture as it is.
    std::filesystem::remove(root / "Sprites/panel@2x.png");
    EXPECT_EQ(chooseSpriteDensities({drawn(panel, 90, 60)}), 0);
    EXPECT_EQ(panel->texturePath, root / "Sprites/panel.png");
    EXPECT_EQ(panel->pixelsPerUnit, 1);
}

TEST_F(SpriteFiles, APictureKeptToItsShapeIsDrawnAtItsSmallerStretch) {
    picture("icon.png", 30, 20);
    auto icon = engine->resources().get<Sprite>("Sprites/icon");
    ASSERT_TRUE(icon);
    UiDrawCommand c = drawn(icon, 90, 20);
    EXPECT_EQ(drawnDensity(c), 3);
    c.preserveAspect = true;
    EXPECT_EQ(drawnDensity(c), 1);
    c.sprite = nullptr;
    EXPECT_EQ(drawnDensity(c), 0);
}

}  // namespace
