// Every scene on every phone shape, entered through the chooser with the banner up: each control
// lies inside the screen and above the banner, nothing covers it, and a tap on it works.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

#include "content/content.h"
#include "content/shell/shell_content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/safe_area.h"
#include "engine/java/bridge.h"
#include "engine/java/recording_host.h"
#include "services/host_protocol.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "games/all_toys.h"
#include "shell/main_scene.h"
#include "shell/panel_manager.h"

namespace {

using eng::Vec2;

struct Shape {
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }
// The shapes phones have, from 3:5 to 9:22; 432x720 is what a 1280x720 window shows between its bars.
const Shape kShapes[] = {{480, 800}, {720, 1280}, {720, 1560}, {1080, 2400}, {432, 720}};
// The chooser's scene, then every toy's in the chooser's order.
const std::vector<const char*> kScenes = [] {
    std::vector<const char*> scenes{MainScene::kSceneName};
    for (const ToyManifest* toy : toys::kAll) scenes.push_back(toy->sceneName);
    return scenes;
}();
// Long enough for the toys' opening covers and fades.
constexpr int kSettleFrames = 90;

std::string pathOf(eng::SceneObject& o) {
    std::string p = o.name();
    for (auto* up = o.transform().parent(); up; up = up->transform().parent()) p = up->name() + "/" + p;
    return p;
}

bool within(const eng::SceneObject& inner, const eng::SceneObject* outer) {
    for (const eng::SceneObject* o = &inner; o; o = o->transform().parent())
        if (o == outer) return true;
    return false;
}

class ScreenFit : public ::testing::TestWithParam<std::tuple<const char*, Shape>> {
protected:
    void SetUp() override {
        eng::Log::setConsole(false);
        auto [scene, shape] = GetParam();
        scene_ = scene;
        eng::EngineConfig config;
        // The scenes read their tuning from the asset folder.
        config.assetDir = TOYSHELF_ASSET_DIR;
        config.screenSize = {static_cast<float>(shape.width), static_cast<float>(shape.height)};
        engine_ = std::make_unique<eng::Engine>(config);
        eng::java::installBridge(*engine_, std::make_unique<eng::java::RecordingHost>(*engine_, services::hostProtocol()));
        ui_ = &eng::installUi(*engine_);
        content::installAll(*engine_);
        // The banner's strip as the desktop host reports it: 50 units of a 360-unit-wide phone.
        eng::screenInsets(*engine_).setBannerHeight(50.0f * static_cast<float>(shape.width) / 360.0f);
    }
    void TearDown() override {
        engine_.reset();
        eng::Log::setConsole(true);
    }

    void tap(Vec2 p) {
        engine_->input().queue({eng::PointerEvent::Type::Down, p});
        engine_->step();
        engine_->input().queue({eng::PointerEvent::Type::Up, p});
        engine_->step();
    }
    Vec2 centre(eng::SceneObject& o) { return eng::RectTransform::require(o).worldRect().center(); }

    // The chooser first, then a tap on the toy's card.
    void enterThroughChooser() {
        engine_->loadSceneNow("MainScene");
        engine_->runFrames(kSettleFrames);
        if (scene_ == "MainScene") return;
        const auto& entries = shell_content::chooserEntries();
        int index = -1;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].sceneName == scene_) index = static_cast<int>(i);
        ASSERT_GE(index, 0) << scene_ << " has no chooser entry";
        std::vector<eng::Ref<eng::SceneObject>> rows;
        for (auto& o : engine_->scene().objects())
            if (o->name() == "RollItem" && o->activeInHierarchy()) rows.push_back(o);
        ASSERT_GT(rows.size(), static_cast<size_t>(index / 2));
        eng::SceneObject* card = nullptr;
        for (auto* c : rows[index / 2]->transform().children())
            if (c->name() == "Item" + std::to_string(index % 2)) card = c;
        ASSERT_TRUE(card);
        tap(centre(*card));
        for (int i = 0; i < 30 && engine_->scene().name() != scene_; ++i) engine_->step();
        ASSERT_EQ(engine_->scene().name(), scene_) << "the card did not open the toy";
        engine_->runFrames(kSettleFrames);
    }

    // The scene's active buttons that a player is meant to reach now, by path. Entries of a
    // scrolling list count while they are wholly in its view.
    std::map<std::string, eng::Ref<eng::Button>> controls() {
        std::vector<std::pair<eng::SceneObject*, eng::Rect>> views;
        for (auto& o : engine_->scene().objects())
            for (auto& s : o->getComponents<eng::ScrollRect>())
                if (s->content && o->activeInHierarchy())
                    views.push_back({&s->content->object(), eng::RectTransform::require(*o).worldRect()});
        std::map<std::string, eng::Ref<eng::Button>> out;
        for (auto& o : engine_->scene().objects()) {
            if (!o->activeInHierarchy()) continue;
            for (auto& b : o->getComponents<eng::Button>()) {
                if (!b->enabled() || !b->interactable()) continue;
                eng::Rect r = eng::RectTransform::require(*o).worldRect();
                bool scrolledAway = false;
                for (auto& [content, view] : views)
                    if (within(*o, content) && !(view.contains(r.min()) && view.contains(r.max()))) scrolledAway = true;
                if (!scrolledAway) out[pathOf(*o)] = b;
            }
        }
        return out;
    }

    std::string scene_;
    std::unique_ptr<eng::Engine> engine_;
    eng::UiSystem* ui_ = nullptr;
};

TEST_P(ScreenFit, EveryControlIsInsideTheScreenAboveTheBannerUncoveredAndAnswersATap) {
    enterThroughChooser();
    if (HasFatalFailure()) return;
    eng::SafeArea area = eng::safeArea(*engine_);
    ASSERT_GT(area.origin.y, 0) << "no banner strip";
    const eng::Rect safe{area.origin.x, area.origin.y, area.size.x, area.size.y};

    auto found = controls();
    ASSERT_FALSE(found.empty());
    std::vector<std::string> paths;
    for (auto& [path, button] : found) {
        SCOPED_TRACE(path);
        paths.push_back(path);
        auto& o = button->object();
        eng::Rect r = eng::RectTransform::require(o).worldRect();
        // Half a pixel of rounding either way.
        EXPECT_GE(r.x, safe.x - 0.5f);
        EXPECT_GE(r.y, safe.y - 0.5f) << "under the banner";
        EXPECT_LE(r.x + r.width, safe.x + safe.width + 0.5f);
        EXPECT_LE(r.y + r.height, safe.y + safe.height + 0.5f);
        auto top = ui_->raycast(*engine_, r.center());
        EXPECT_TRUE(top && within(*top, &o)) << "covered by " << (top ? pathOf(*top) : std::string("nothing"));
    }

    // Each control in a fresh copy of the scene, as a player would find it.
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        if (scene_ != "MainScene" || engine_->scene().name() != "MainScene") {
            PanelManager::current.reset();
            engine_->loadSceneNow(scene_);
            engine_->runFrames(kSettleFrames);
        }
        auto now = controls();
        auto it = now.find(path);
        ASSERT_NE(it, now.end()) << "gone after a reload";
        int clicks = 0;
        it->second->onClick.addListener([&clicks] { ++clicks; });
        tap(centre(it->second->object()));
        EXPECT_EQ(clicks, 1) << "the tap did not reach it";
        if (scene_ == "MainScene") {
            PanelManager::current.reset();
            engine_->loadSceneNow("MainScene");
            engine_->runFrames(kSettleFrames);
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<ScreenFit::ParamType>& info) {
    auto [scene, shape] = info.param;
    return std::string(scene) + "_" + std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenFit, ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kShapes)),
                         caseName);

}  // namespace
