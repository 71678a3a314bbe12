// The chooser's rectangles on every phone shape with the banner up: the list clips its rows to its
// own view, which ends above the banner, and the title, subtitle, gear and cards keep their margins.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "assembly/game.h"
#include "tests/content/phone_game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/safe_area.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"

// Named, so that the unity build keeps it apart from the other screen tests.
namespace chooser_layout {
namespace {

struct Shape {
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }
const Shape kShapes[] = {{480, 800},   {720, 1280}, {720, 1560}, {1080, 2400},
                         {1440, 3200}, {432, 720},  {600, 1000}, {460, 768}};

class ChooserLayout : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        eng::Log::setConsole(false);
        const Shape shape = GetParam();
        game_ = content_tests::phoneGame({static_cast<float>(shape.width), static_cast<float>(shape.height)});
        engine_ = &game_->engine();
        engine_->loadSceneNow("MainScene");
        engine_->runFrames(90);
    }
    void TearDown() override {
        game_.reset();
        eng::Log::setConsole(true);
    }

    // The active objects of that name.
    std::vector<eng::SceneObject*> all(const std::string& name) {
        std::vector<eng::SceneObject*> out;
        for (auto& o : engine_->scene().objects())
            if (o->name() == name && o->activeInHierarchy()) out.push_back(o.get());
        return out;
    }
    eng::SceneObject& one(const std::string& name) {
        auto found = all(name);
        if (found.empty()) throw std::runtime_error("no " + name);
        return *found.front();
    }
    eng::Rect rect(eng::SceneObject& o) { return eng::RectTransform::require(o).worldRect(); }
    // Pixels per layout unit.
    float unit() { return one("TitlePlate").transform().lossyScale().x; }

    // `inner` lies inside `outer` with at least `margin` pixels free at each edge.
    static void expectInside(const eng::Rect& inner, const eng::Rect& outer, float margin, const std::string& what) {
        SCOPED_TRACE(what);
        margin -= 0.01f;  // rounding
        EXPECT_GE(inner.x - outer.x, margin) << "left";
        EXPECT_GE(inner.y - outer.y, margin) << "bottom";
        EXPECT_GE(outer.x + outer.width - (inner.x + inner.width), margin) << "right";
        EXPECT_GE(outer.y + outer.height - (inner.y + inner.height), margin) << "top";
    }

    std::unique_ptr<assembly::Game> game_;
    eng::Engine* engine_ = nullptr;
};

TEST_P(ChooserLayout, TheListClipsItsRowsToItsViewAboveTheBanner) {
    const eng::SafeArea area = eng::safeArea(*engine_);
    auto& view = one("ScrollView");
    const eng::Rect viewRect = rect(view);
    EXPECT_GE(viewRect.y, area.origin.y - 0.5f) << "the list reaches under the banner";
    EXPECT_LE(viewRect.y + viewRect.height, rect(one("Header")).y + 0.5f) << "the list reaches over the header";

    auto rows = all("RollItem");
    ASSERT_FALSE(rows.empty());
    bool someRowRunsPast = false;
    for (auto* row : rows) {
        for (auto* card : row->transform().children()) {
            if (!card->activeInHierarchy()) continue;
            auto clip = eng::clipRectOf(*card);
            ASSERT_TRUE(clip) << "a row of the list is not clipped";
            EXPECT_EQ(*clip, viewRect);
            if (rect(*card).y < viewRect.y) someRowRunsPast = true;
        }
    }
    // Taller lists than views are what clipping is for; on every shape the last rows run past.
    EXPECT_TRUE(someRowRunsPast);
    // A point of a card under the view's bottom edge reaches no card.
    auto* ui = engine_->system<eng::UiSystem>();
    const eng::Vec2 below{viewRect.center().x, viewRect.y - 2};
    for (auto* row : rows) {
        for (auto* card : row->transform().children()) {
            if (!card->activeInHierarchy() || !rect(*card).contains(below)) continue;
            auto hit = ui->raycast(*engine_, below);
            for (auto* o = hit.get(); o; o = o->transform().parent())
                EXPECT_NE(o, card) << "a hidden card takes a press";
        }
    }
}

TEST_P(ChooserLayout, TitleSubtitleGearAndCardTextsKeepTheirMargins) {
    const float u = unit();
    const eng::Vec2 screen = engine_->screenSize();
    const eng::Rect plate = rect(one("TitlePlate"));
    expectInside(rect(one("Title")), plate, 12 * u, "the title on its plate");
    expectInside(rect(one("Subtitle")), plate, 12 * u, "the subtitle on its plate");

    const eng::Rect gear = rect(one("btnSettings"));
    EXPECT_GE(screen.x - (gear.x + gear.width), 30 * u) << "the gear is too close to the right edge";
    EXPECT_GE(gear.x - (plate.x + plate.width), 4 * u) << "the gear runs into the title plate";
    EXPECT_GE(gear.y, rect(one("ScrollView")).y + rect(one("ScrollView")).height - 0.5f) << "the gear is over the list";

    for (auto* soon : all("ComingSoon"))
        for (auto* text : soon->transform().children()) expectInside(rect(*text), rect(*soon), 30 * u, text->name());
}

std::string caseName(const ::testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Phones, ChooserLayout, ::testing::ValuesIn(kShapes), caseName);

}  // namespace
}  // namespace chooser_layout
