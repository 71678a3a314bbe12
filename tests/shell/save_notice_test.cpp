// The notice while progress is not being saved: shown in every scene, above the controls, and
// gone once a save goes through again.
#include "shell/save_notice.h"

#include "assembly/game.h"
#include "engine/core/safe_area.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "shell/player_save.h"
#include "tests/support/toy_scene_fixture.h"

namespace {

class SaveNoticeTest : public testsupport::ToySceneFixture {
protected:
    SaveNoticeTest() : ToySceneFixture("save_notice", "SqueezeBall", {{"Bubble"}}) {}

    SaveNotice& notice() { return *engine().system<SaveNotice>(); }
    float noticeInset() { return eng::screenInsets(engine()).noticeHeight(); }
    bool stripShows() {
        auto o = engine().scene().find("SaveNotice");
        return o && o->activeInHierarchy();
    }
    // The top edge of a control, in screen pixels from the bottom.
    float topOf(const std::string& name) { return eng::RectTransform::require(*named(name)).worldRect().max().y; }
};

TEST_F(SaveNoticeTest, AFailedSaveShowsTheNoticeAboveTheControlsUntilASaveSucceeds) {
    EXPECT_EQ(notice().shownText(), "");
    EXPECT_EQ(noticeInset(), 0);
    EXPECT_FALSE(stripShows());
    const float returnTopBefore = topOf("btnReturn");

    {
        // The disk refuses the store's writes mid-run (whoever runs the test, root included).
        engine().prefs().setWriteFault([] { return std::string("the folder is read-only"); });
        engine().prefs().setInt("unlocked", 1);
        EXPECT_FALSE(player_save::now());
        engine().runFrames(2);
        EXPECT_EQ(notice().shownText(), SaveNotice::kText);
        EXPECT_TRUE(stripShows());
        const float strip = SaveNotice::stripHeight(engine().screenSize());
        EXPECT_EQ(noticeInset(), strip);
        // The controls moved down out of the strip's way.
        EXPECT_LE(topOf("btnReturn"), engine().screenSize().y - strip + 0.5f);
        EXPECT_LT(topOf("btnReturn"), returnTopBefore);
        EXPECT_TRUE(log().contains(eng::LogLevel::Warning, "Progress is not being saved"));
        // It says so in words, inside the strip.
        eng::UiSystem ui;
        bool said = false;
        for (const auto& c : ui.buildDrawList(engine())) {
            if (c.kind != eng::UiDrawCommand::Kind::Text || c.text != SaveNotice::kText) continue;
            said = true;
            EXPECT_GE(c.rect.y, engine().screenSize().y - strip - 0.5f);
            EXPECT_LE(c.rect.y + c.rect.height, engine().screenSize().y + 0.5f);
            EXPECT_GT(c.fontSize, 8);
        }
        EXPECT_TRUE(said);
    }

    // The disk takes writes again: the next save point goes through and the notice goes.
    engine().prefs().setWriteFault({});
    EXPECT_TRUE(player_save::now());
    engine().runFrames(2);
    EXPECT_EQ(notice().shownText(), "");
    EXPECT_FALSE(stripShows());
    EXPECT_EQ(noticeInset(), 0);
    EXPECT_NEAR(topOf("btnReturn"), returnTopBefore, 0.5f);
}

TEST_F(SaveNoticeTest, AnUnusableDataFolderShowsTheNoticeInEveryScene) {
    engine().setStorageProblem("the data folder cannot be written");
    for (const char* scene : {"MainScene", "KnockNails", "MainScene"}) {
        SCOPED_TRACE(scene);
        engine().loadScene(scene);
        engine().runFrames(3);
        EXPECT_EQ(notice().shownText(), SaveNotice::kText);
        EXPECT_TRUE(stripShows());
        EXPECT_GT(noticeInset(), 0);
    }
    // Said once in the log, not once a scene.
    EXPECT_EQ(log().count("Progress is not being saved"), 1);
}

TEST_F(SaveNoticeTest, AMemoryOnlyEngineAskedForNoSavingShowsNothing) {
    stopApp();
    assembly::Game game({});
    eng::Engine& memoryOnly = game.engine();
    memoryOnly.loadSceneNow("MainScene");
    memoryOnly.runFrames(3);
    EXPECT_EQ(memoryOnly.system<SaveNotice>()->shownText(), "");
}

}  // namespace
