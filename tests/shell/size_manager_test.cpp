// The screen-size watcher and the grid that follows the screen width.
#include "shell/size_manager.h"

#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "shell/ui_manager.h"
#include "shell_fixture.h"

namespace {

// Checks that the watcher notices screen-size changes in GUI passes and that the fitter resizes
// its view and grid cells in response. SetUp loads a scene holding one SizeManager; tests then
// attach listeners or fitters, change the size with resize() and let paint() run the pass that
// notices it. A size change is therefore invisible until the next paint.
class SizeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine().registerScene("S",
                               [this] { watcher = eng::SceneObject::create("Size")->addComponent<SizeManager>(); });
        engine().loadSceneNow("S");
    }
    // Works only while the engine runs on the NullPlatform, whose screen size can be set by hand;
    // the cast is not checked.
    void resize(float w, float h) { static_cast<eng::NullPlatform&>(engine().platform()).setScreenSize({w, h}); }
    // One frame: its painting pass is a GUI pass.
    void paint() { engine().runFrames(1); }
    // A fitter with a scroll view and a grid of 100 x 240 cells, enabled when asked.
    eng::Ref<UIManager> fitter(bool enabled) {
        auto o = eng::SceneObject::create("Fitter");
        // The object stays inactive while it is put together, because enabling the fitter
        // subscribes it to the watcher and its view and grid should be set by then.
        o->setActive(false);
        auto view = eng::SceneObject::create("View", o);
        auto m = o->addComponent<UIManager>();
        eng::RectTransform::require(*view);
        m->scrollView = view->getComponent<eng::RectTransform>();
        m->glg = view->addComponent<eng::GridLayoutGroup>();
        m->glg->setCellSize({100, 240});
        if (enabled) o->setActive(true);
        return m;
    }

    eng::Ref<SizeManager> watcher;
};

TEST_F(SizeTest, FirstGuiPassReportsTheStartSizeOnceThenOnlyChanges) {
    std::vector<std::pair<int, int>> seen;
    watcher->onSizeValueChange.subscribe([&](int w, int h) { seen.emplace_back(w, h); });
    paint();
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{720, 1280}}));
    EXPECT_EQ(exactLines("尺寸有变化...."), 1);
    // Extra passes for pointer events in the same frame see the same size.
    engine().runGui({eng::GuiEvent::Type::MouseDown, {10, 10}});
    paint();
    EXPECT_EQ(seen.size(), 1u);
    resize(1280, 720);
    paint();
    paint();
    // Two paints after the resize add one entry, since the second pass finds the size unchanged.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{720, 1280}, {1280, 720}}));
    EXPECT_EQ(exactLines("尺寸有变化...."), 2);
}

TEST_F(SizeTest, LabelShowsTheSizeWithNobodyListening) {
    engine().runFrames(1);
    EXPECT_EQ(watcher->text(), "width 720 hight= 1280");
    // The change line is logged only when the event is raised, so without listeners the label
    // updates and the log stays empty.
    EXPECT_EQ(log().count("尺寸有变化...."), 0);
    const auto& labels = engine().system<eng::UiSystem>()->guiLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "width 720 hight= 1280");
    EXPECT_EQ(labels[0].rect, (eng::Rect{100, 100, 200, 50}));
}

TEST_F(SizeTest, ChangeSeenWithoutListenersIsNotRaisedLater) {
    // This pass takes note of the start size while nobody listens, which uses up the first change.
    // The fitter enabled afterwards keeps its 100 x 240 cells until the resize.
    paint();
    auto m = fitter(true);
    paint();
    EXPECT_EQ(m->glg->cellSize(), eng::Vec2(100, 240)) << "no call until the size changes again";
    resize(1080, 1920);
    paint();
    EXPECT_EQ(m->scrollView->sizeDelta(), eng::Vec2(1080, 1920));
    // Only the width follows the screen: 100 x 240 becomes 1080 x 240, while the view takes the
    // full 1080 x 1920.
    EXPECT_EQ(m->glg->cellSize(), eng::Vec2(1080, 240)) << "the cell keeps its height";
}

TEST_F(SizeTest, DisablingAndReenablingLeavesOneSubscription) {
    auto m = fitter(true);
    int calls = 0;
    watcher->onSizeValueChange.subscribe([&](int, int) { ++calls; });
    // Goes through both ways of turning the fitter off and on, by the component and by its object,
    // before the first pass raises the event.
    m->setEnabled(false);
    m->setEnabled(true);
    m->object().setActive(false);
    m->object().setActive(true);
    paint();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(exactLines("尺寸有变化...."), 1);
    m->setEnabled(false);
    resize(500, 500);
    paint();
    // 720 is the width from the earlier paint; the 500 set after disabling never reaches the grid.
    EXPECT_EQ(m->glg->cellSize(), eng::Vec2(720, 240)) << "a disabled fitter hears nothing";
}

TEST_F(SizeTest, InstanceIsEmptyWithoutAWatcherAndEnablingAFitterFails) {
    EXPECT_EQ(SizeManager::instance(), watcher);
    engine().registerScene("Empty", [] {});
    engine().loadSceneNow("Empty");
    EXPECT_FALSE(SizeManager::instance());
    // Built inactive, so the failure comes from the activation on the next line, where there is no
    // watcher to subscribe to. It shows up as a logged error and the test carries on.
    auto m = fitter(false);
    m->object().setActive(true);
    EXPECT_TRUE(loggedError("Object reference not set"));
}

}  // namespace
