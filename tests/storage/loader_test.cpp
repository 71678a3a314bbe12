// Loading templates, typed assets and JSON text assets by path, with the missing-path rules per kind.
#include "storage/loader.h"

#include <fstream>

#include "engine/core/scene_object.h"
#include "storage/excel.h"
#include "storage/level.h"
#include "storage_fixture.h"

namespace {

// Stand-ins for asset types of other engine folders.
struct FakeSprite {
    std::string name;
};
struct FakeClip {
    float length = 0;
};
struct FakeMaterial {};

class LoaderTest : public StorageTest {
protected:
    // Parent folders are made first because an output stream doesn't create them. The stream is a
    // temporary, closed at the end of its statement, so the whole text is on disk before a test
    // loads it.
    void writeAsset(const std::string& relative, const std::string& text) {
        auto file = assetDir() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Turns a thrown eng::Error into its message, so a test can compare the exact text. An
    // exception of another type passes through and fails the test.
    template <class F>
    static std::string errorOf(F&& f) {
        try {
            f();
        } catch (const eng::Error& e) {
            return e.what();
        }
        // Differs from each message expected here, so a call that wrongly succeeds shows up as a
        // mismatch.
        return "(no error)";
    }
};

TEST_F(LoaderTest, MissingTemplateAndSpriteFailWithTheirMessages) {
    EXPECT_EQ(errorOf([] { Loader::prefab("Panels/Nothing"); }), "加载预制体路径不存在：Panels/Nothing");
    EXPECT_EQ(errorOf([] { Loader::Sprite<FakeSprite>("ui/none"); }), "加载图片路径不存在：ui/none");
    // Registered as another kind does not count.
    engine().resources().add<FakeClip>("ui/clip", std::make_shared<FakeClip>());
    EXPECT_EQ(errorOf([] { Loader::Sprite<FakeSprite>("ui/clip"); }), "加载图片路径不存在：ui/clip");
}

TEST_F(LoaderTest, MissingClipAndMaterialAreEmptyResults) {
    // A missing clip or material comes back as a null pointer, where a missing sprite or template
    // throws. Callers of these two must check the result.
    EXPECT_EQ(Loader::AudioClip<FakeClip>("audio/none"), nullptr);
    EXPECT_EQ(Loader::Material<FakeMaterial>("mat/none"), nullptr);
}

TEST_F(LoaderTest, FoundAssetsAreReturnedAsStored) {
    auto sprite = std::make_shared<FakeSprite>(FakeSprite{"knife"});
    auto clip = std::make_shared<FakeClip>(FakeClip{2});
    auto material = std::make_shared<FakeMaterial>();
    engine().resources().add("ui/knife", sprite);
    engine().resources().add("audio/Pop", clip);
    engine().resources().add("mat/glass", material);
    // Comparing shared pointers compares addresses, so a copy with equal contents would fail here.
    EXPECT_EQ(Loader::Sprite<FakeSprite>("ui/knife"), sprite);
    EXPECT_EQ(Loader::AudioClip<FakeClip>("audio/Pop"), clip);
    EXPECT_EQ(Loader::Material<FakeMaterial>("mat/glass"), material);
}

TEST_F(LoaderTest, AssetsComeThroughTheTypesLoaderToo) {
    // No asset is added under "ui/made", so the lookup has to reach this function. Its null for
    // another path must end in the usual missing-sprite error, not in a null result.
    engine().resources().setLoader<FakeSprite>([](const std::string& path) -> std::shared_ptr<FakeSprite> {
        if (path != "ui/made") return nullptr;
        return std::make_shared<FakeSprite>(FakeSprite{"made"});
    });
    EXPECT_EQ(Loader::Sprite<FakeSprite>("ui/made")->name, "made");
    EXPECT_EQ(errorOf([] { Loader::Sprite<FakeSprite>("ui/other"); }), "加载图片路径不存在：ui/other");
}

TEST_F(LoaderTest, PrefabGivesTheRegisteredTemplateUncloned) {
    engine().resources().registerTemplate("Prefab/effect/Spark", [] { return eng::SceneObject::create("Spark"); });
    // Counted after registration, so only what prefab() does can change it. The registered
    // function creates a scene object when it runs, and the count would show that.
    size_t before = engine().scene().objects().size();
    eng::Template tpl = Loader::prefab("Prefab/effect/Spark");
    EXPECT_TRUE(tpl == engine().resources().getTemplate("Prefab/effect/Spark"));
    EXPECT_EQ(tpl.path(), "Prefab/effect/Spark");
    EXPECT_EQ(engine().scene().objects().size(), before);
}

TEST_F(LoaderTest, JsonFillsANewObjectFromATextAsset) {
    // The file has an extension but the load path has none. "Star" and "ID" fill star and id,
    // while "Unknown" matches no member and is passed over without an error.
    writeAsset("data/level.json", R"({"Star":2,"ID":7,"Unknown":true})");
    auto level = Loader::Json<Level::LevelModel>("data/level");
    EXPECT_EQ(level.id, 7);
    EXPECT_EQ(level.star, 2);
    // Members not in the text keep the new object's values.
    EXPECT_FALSE(level.isOpen);
    EXPECT_EQ(level.completeTime, 0.0f);
}

TEST_F(LoaderTest, JsonFailsWithoutTextOrWithTextOfAnotherShape) {
    EXPECT_THROW(Loader::Json<Level::LevelModel>("data/none"), eng::Error);
    // This text stops after the colon and can't be parsed at all. The next one is valid JSON and
    // fails only because "ID" holds a string where a number belongs.
    writeAsset("data/broken.json", R"({"ID": )");
    EXPECT_THROW(Loader::Json<Level::LevelModel>("data/broken"), eng::Error);
    writeAsset("data/wrong.json", R"({"ID": "seven"})");
    EXPECT_THROW(Loader::Json<Level::LevelModel>("data/wrong"), eng::Error);
}

TEST_F(LoaderTest, ExcelLogsTheNameOfEveryConfigTextAsset) {
    writeAsset("config/items.json", "{}");
    writeAsset("config/shop.txt", "a,b");
    writeAsset("config/picture.png", "not text");
    writeAsset("other/skipped.json", "{}");
    eng::LogCapture log;
    Excel::load();
    std::vector<std::string> lines;
    for (const auto& l : log.lines()) lines.push_back(l.text);
    // Names come without folder or extension. The picture is left out for its kind and
    // skipped.json for its folder. Lines of every level are compared, so an extra message from
    // load() would fail too.
    EXPECT_EQ(lines, (std::vector<std::string>{"items", "shop"}));
    // Loading only logs the names: both tables are still empty afterwards.
    EXPECT_TRUE(Excel::data.get().empty());
    EXPECT_TRUE(Excel::attributeNames.get().empty());
}

}  // namespace
