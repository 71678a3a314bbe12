// 3D digits: one cloned model per character, for each layout.
#include "toolkit/font3d.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {

// Templates are registered before the scene loads because the scene builder looks them up to fill
// the font's table.
class Font3DTest : public ::testing::Test {
protected:
    Font3DTest() {
        auto& res = engine.resources();
        // The lambda copies the pointer, not the loop variable. It points to a string literal, so
        // it stays valid when the template is cloned later.
        for (const char* name : {"A", "B", "A2", "Yen"})
            res.registerTemplate(std::string("Digits/") + name, [name] { return eng::SceneObject::create(name); });
        engine.registerScene("S", [this] {
            auto o = eng::SceneObject::create("Score");
            // Away from the origin, so a character placed in world space instead of relative to
            // its parent would show up in the local positions.
            o->transform().setPosition({10, 5, 0});
            font = o->addComponent<Font3D>();
            auto& r = engine.resources();
            // The first entry for a key wins.
            font->numbers = {{u'A', r.getTemplate("Digits/A")},
                             {u'B', r.getTemplate("Digits/B")},
                             {u'A', r.getTemplate("Digits/A2")},
                             {u'¥', r.getTemplate("Digits/Yen")}};
        });
        engine.loadSceneNow("S");
    }
    // (name, local x) of the built characters, in sibling order.
    std::vector<std::pair<std::string, float>> built() const {
        std::vector<std::pair<std::string, float>> out;
        for (auto* c : font->transform().children()) {
            // Every layout runs along x only, so each reading also checks that no character has
            // moved up or down.
            EXPECT_FLOAT_EQ(c->transform().localPosition().y, 0);
            out.emplace_back(c->name(), c->transform().localPosition().x);
        }
        return out;
    }
    eng::Engine engine;
    eng::Ref<Font3D> font;
};

using Built = std::vector<std::pair<std::string, float>>;

TEST_F(Font3DTest, EachLayoutPlacesTheCharacters) {
    EXPECT_EQ(font->layout, Font3D::Layout::Middle);
    EXPECT_EQ(font->spaceX, 1);
    struct Case {
        Font3D::Layout layout;
        // Expected x of A and B. Middle starts one unit left of the parent, Left starts at it, and
        // Right counts down towards it, from 2 to 1.
        float a, b;
    } cases[] = {
        {Font3D::Layout::Middle, -1, 0},
        {Font3D::Layout::Left, 0, 1},
        {Font3D::Layout::Right, 2, 1},
    };
    for (const auto& c : cases) {
        // The child list is copied first because destroying children may change it. The step lets
        // them go before the next text is built, as create() doesn't clear old characters.
        for (auto* child : std::vector<eng::SceneObject*>(font->transform().children())) eng::destroy(child->self());
        engine.step();
        font->text = "AB";
        font->layout = c.layout;
        font->create();
        EXPECT_EQ(built(), (Built{{"A", c.a}, {"B", c.b}})) << int(c.layout);
    }
}

TEST_F(Font3DTest, SpacingScalesAndCreateAddsAgain) {
    font->text = "BAB";
    font->spaceX = 2;
    font->layout = Font3D::Layout::Left;
    font->create();
    EXPECT_EQ(built(), (Built{{"B", 0}, {"A", 2}, {"B", 4}}));
    // Called again without clearing: three new characters join the three already there.
    font->create();
    EXPECT_EQ(built().size(), 6u);
}

TEST_F(Font3DTest, AMissingCharacterEndsTheText) {
    // X has no entry in the table. B has one, but it comes after the gap and is not built either.
    font->text = "AXB";
    font->layout = Font3D::Layout::Left;
    font->create();
    EXPECT_EQ(built(), (Built{{"A", 0}}));
}

TEST_F(Font3DTest, CharactersCountInSixteenBitUnits) {
    // "¥" is two bytes of UTF-8 but one character.
    font->text = "¥A";
    // Three bytes but two units, so the text is placed exactly like "AB": the first character at
    // -1 and the second at 0.
    font->layout = Font3D::Layout::Middle;
    font->create();
    EXPECT_EQ(built(), (Built{{"Yen", -1}, {"A", 0}}));
}

}  // namespace
