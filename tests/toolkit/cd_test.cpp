// The cooldown button: disabled and drawn with its material after a press, with or without a countdown.
#include "toolkit/cd.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace {

using Type = eng::PointerEvent::Type;

// Each test calls build() to load the scene before it uses the refs. The cooldown is watched from
// outside, through the button's enabled flag, the images' materials and the text.
class CdTest : public ::testing::Test {
protected:
    CdTest() { eng::installUi(engine); }

    // A 200x100 button in the screen centre with an icon, a hidden badge and (optionally) a text.
    void build(float dur, bool withText) {
        engine.registerScene("S", [this, dur, withText] {
            auto canvas = eng::Canvas::create();
            auto o = eng::SceneObject::create("Btn", canvas->objectRef());
            eng::RectTransform::require(*o).setSizeDelta({200, 100});
            image = o->addComponent<eng::Image>();
            button = o->addComponent<eng::Button>();
            // Added before the CD component exists, so it sees the button as it was before the
            // cooldown reacts. The number of entries also counts the clicks that got through.
            button->onClick.addListener([this] { enabledAtClick.push_back(button->enabled()); });
            icon = eng::SceneObject::create("Icon", o)->addComponent<eng::Image>();
            auto badge = eng::SceneObject::create("Badge", o);
            badgeImage = badge->addComponent<eng::Image>();
            badge->setActive(false);
            cd = o->addComponent<CD>();
            cd->dur = dur;
            // The component gets the same shared pointer that the tests keep, so the material
            // checks compare identity and not contents.
            cd->mat = mat;
            if (withText) {
                text = eng::SceneObject::create("Count", o)->addComponent<eng::Text>();
                cd->text = text;
            }
        });
        engine.loadSceneNow("S");
    }
    // Down and up go into the same frame, so a whole tap costs one step. The point is the screen
    // centre, well inside the button, which reaches 100 units to either side and 50 up and down.
    void tap() {
        engine.input().queue(eng::PointerEvent{Type::Down, {360, 640}});
        engine.input().queue(eng::PointerEvent{Type::Up, {360, 640}});
        engine.step();
    }
    bool cooling() const { return !button->enabled(); }

    eng::Engine engine;
    std::shared_ptr<eng::UiMaterial> mat = std::make_shared<eng::UiMaterial>(eng::UiMaterial{"CDGray", "UI/Gray", {}});
    eng::Ref<eng::Image> image, icon, badgeImage;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Text> text;
    eng::Ref<CD> cd;
    std::vector<bool> enabledAtClick;
};

TEST_F(CdTest, CountsDownInTenthsThenComesBack) {
    build(3, true);
    EXPECT_FALSE(text->object().activeSelf());
    tap();
    EXPECT_TRUE(cooling());
    EXPECT_EQ(image->material(), mat);
    EXPECT_EQ(icon->material(), mat);
    EXPECT_TRUE(text->object().activeSelf());

    // The first sample is taken after the press frame. Even with one step already gone, 3 - 1/60 =
    // 2.98 still rounds to "3.0".
    std::vector<std::string> shown{text->text()};
    int frames = 1;
    // The cap of 400 only keeps a cooldown that never ends from hanging the test; about 180 frames
    // are expected.
    while (cooling() && frames < 400) {
        engine.step();
        ++frames;
        // The frame that ends the cooldown hides the text, so its content is not sampled then. The
        // last visible value is under 0.05 and reads "0.0".
        if (text->object().activeSelf()) shown.push_back(text->text());
    }
    // Three seconds at 60 frames a second, the press frame included.
    EXPECT_GE(frames, 179);
    // 3 s x 60 = 180 frames, with one frame of slack on either side for rounding in the summed
    // steps.
    EXPECT_LE(frames, 181);
    EXPECT_EQ(shown.front(), "3.0");
    EXPECT_EQ(shown.back(), "0.0");
    const std::regex tenths(R"(\d+\.\d)");
    // Starts above every possible sample so that the first comparison passes. Equal neighbours are
    // allowed because about six frames share each tenth.
    double last = 10;
    for (const auto& s : shown) {
        ASSERT_TRUE(std::regex_match(s, tenths)) << s;
        EXPECT_LE(std::stod(s), last);
        last = std::stod(s);
    }
    EXPECT_FALSE(text->object().activeSelf());
    EXPECT_EQ(image->material(), nullptr);
    EXPECT_EQ(icon->material(), nullptr);
    // Ready again: the next press starts another cooldown.
    tap();
    EXPECT_TRUE(cooling());
}

TEST_F(CdTest, AZeroOrNegativeLengthWithATextEndsInTheNextFrame) {
    for (float dur : {0.0f, -2.0f}) {
        build(dur, true);
        // Pressed directly, with no frame stepped, so the state right after the press is visible.
        // Even a length of zero disables the button first and gives it back in the next step.
        button->press();
        EXPECT_TRUE(cooling()) << dur;
        engine.step();
        EXPECT_FALSE(cooling()) << dur;
        EXPECT_FALSE(text->object().activeSelf()) << dur;
        EXPECT_EQ(image->material(), nullptr) << dur;
    }
}

TEST_F(CdTest, WithoutATextItEndsAfterTheLength) {
    build(0.5f, false);
    tap();
    // Half a second is 30 frames. The tap used one, so 27 more make 28 and the button is still
    // cooling; the 4 after that make 32, past the end.
    engine.runFrames(27);
    EXPECT_TRUE(cooling());
    EXPECT_EQ(image->material(), mat);
    engine.runFrames(4);
    EXPECT_FALSE(cooling());
    EXPECT_EQ(image->material(), nullptr);
}

TEST_F(CdTest, PressesDuringTheCooldownAreIgnored) {
    build(0.5f, false);
    tap();
    tap();
    // Calling the button directly skips the pointer path, yet the disabled button still drops the
    // press: three attempts leave a single entry.
    button->press();
    EXPECT_EQ(enabledAtClick.size(), 1u);
    // The scene's own handler ran before the cooldown disabled the button.
    EXPECT_TRUE(enabledAtClick[0]);
}

TEST_F(CdTest, InactiveImagesKeepTheirMaterial) {
    build(0.5f, false);
    auto own = std::make_shared<eng::UiMaterial>(eng::UiMaterial{"Badge", "UI/Default", {}});
    badgeImage->setMaterial(own);
    tap();
    EXPECT_EQ(badgeImage->material(), own);
    // Switched on in the middle of the cooldown. The 40 frames that follow, about 0.67 s, outlast
    // the 0.5 s length, so the ending finds this image active.
    badgeImage->object().setActive(true);
    engine.runFrames(40);
    EXPECT_FALSE(cooling());
    // Active at the end: set back to the default like the others.
    EXPECT_EQ(badgeImage->material(), nullptr);
}

TEST(CdFormat, OneDecimalAtLeastOneDigit) {
    struct Case {
        float v;
        const char* text;
    } cases[] = {{2.98f, "3.0"},   {2.94f, "2.9"},  {0.04f, "0.0"}, {0.05f, "0.1"},
                 {12.34f, "12.3"}, {-0.01f, "0.0"}, {-0.2f, "-0.2"}};
    for (const auto& c : cases) EXPECT_EQ(CD::formatSeconds(c.v), c.text) << c.v;
}

}  // namespace
