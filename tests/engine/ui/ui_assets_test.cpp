// Sprite and font loading by resource path.
#include "engine/ui/ui_assets.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "engine/core/error.h"
#include "engine/ui/graphic.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;

namespace {

// Writes a few tiny files into a temporary folder, points the engine's resources at it and loads
// sprites and fonts by path without extension. A direct lookup that fails gives an empty result,
// while setting a missing path on an image or text component throws. The folder must be filled and
// set as root before a test asks for anything, and it is deleted after each test.
class UiAssets : public uitest::UiTest {
protected:
    std::filesystem::path root;
    void SetUp() override {
        // The seed and the test's name go into the folder name to keep tests apart.
        root = std::filesystem::temp_directory_path() /
               ("ui_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Sprites");
        unsigned char px[3 * 2 * 4] = {};
        // Three by two pixels of four bytes each, so a row is 12 bytes long. The unequal sides
        // would expose swapped width and height.
        ASSERT_TRUE(stbi_write_png((root / "Sprites/crack.png").string().c_str(), 3, 2, 4, px, 3 * 4));
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // any load.
        std::ofstream(root / "Sprites/broken.png") << "not a picture";
        std::filesystem::create_directories(root / "Fonts");
        std::ofstream(root / "Fonts/main.ttf") << "ttf";
        engine->resources().setRoot(root);
        build([] {});
    }
    void TearDown() override { std::filesystem::remove_all(root); }
};

TEST_F(UiAssets, SpritesAndFontsLoadByPathWithTheirSize) {
    auto s = engine->resources().get<Sprite>("Sprites/crack");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "crack");
    EXPECT_EQ(s->size, Vec2(3, 2));
    EXPECT_EQ(s->texturePath, root / "Sprites/crack.png");
    EXPECT_FALSE(engine->resources().get<Sprite>("Sprites/missing"));
    // A file that exists but cannot be decoded gives the same empty result as a missing one.
    EXPECT_FALSE(engine->resources().get<Sprite>("Sprites/broken"));
    auto f = engine->resources().get<Font>("Fonts/main");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name, "main");

    auto img = SceneObject::create("I")->addComponent<Image>();
    img->setSprite("Sprites/crack");
    EXPECT_EQ(img->spriteName(), "crack");
    img->setNativeSize();
    // The native size is the picture's pixel size, used directly as the rectangle's size.
    EXPECT_EQ(img->rectTransform().size(), Vec2(3, 2));
    EXPECT_THROW(img->setSprite("Sprites/missing"), Error);
    EXPECT_EQ(img->spriteName(), "crack");  // a failed load keeps the old sprite
    auto txt = SceneObject::create("T")->addComponent<Text>();
    txt->setFont("Fonts/main");
    EXPECT_EQ(txt->fontName(), "main");
    EXPECT_THROW(txt->setFont("Fonts/none"), Error);
}

}  // namespace
