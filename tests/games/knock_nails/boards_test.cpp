// Finished boards: the continue button and its video every third board, the idle timeout, the
// camera slide to a new board and the board's own bookkeeping.
#include <gtest/gtest.h>

#include "knock_nails_fixture.h"

using MoveType = KnockNailControl::MoveType;

TEST_F(KnockNailsTest, TheLastNailScoresAndTheBoardFinishesHalfASecondLater) {
    auto& c = control();
    auto list = nails();
    const int total = static_cast<int>(list.size());
    for (size_t i = 0; i + 1 < list.size(); ++i) driveIn(list[i]);
    EXPECT_EQ(c.points, total - 1);
    EXPECT_FALSE(log().contains("所有钉子都敲完啦"));
    strike(screenOf(list.back()));
    strike(screenOf(list.back()));

    // The last blow: the score first, the finished board 0.5 s after the blow lands.
    tap(screenOf(list.back()));
    int landed = -1, shown = -1;
    for (int frame = 0; frame < 90 && shown < 0; ++frame) {
        if (landed < 0 && c.points == total) {
            landed = frame;
            EXPECT_TRUE(log().contains("所有钉子都敲完啦"));
            EXPECT_EQ(c.score->text(), std::to_string(total));
        }
        if (c.btnVideo->activeSelf()) shown = frame;
        engine().step();
    }
    ASSERT_GE(landed, 0);
    ASSERT_GE(shown, 0);
    EXPECT_NEAR(shown - landed, 30, 1);
    EXPECT_EQ(c.passCount, 1);
    EXPECT_FALSE(c.videoIcon->activeSelf());
    EXPECT_EQ(c.nailManager->nailCount(), total);
    std::vector<std::string> expected;
    for (int s = 1; s <= total; ++s) expected.push_back("敲钉子-点击次数:" + std::to_string(s));
    std::vector<std::string> scoreEvents;
    for (auto& e : events())
        if (e.find("点击次数") != std::string::npos) scoreEvents.push_back(e);
    EXPECT_EQ(scoreEvents, expected);
}

TEST_F(KnockNailsTest, ContinuingSlidesTheCameraOutAndBackWithANewBoard) {
    auto& c = control();
    c.speed = 2;
    finishBoard();
    ASSERT_TRUE(c.btnVideo->activeSelf());
    const int score = c.points;
    auto old = nails();
    auto& cam = c.mainCamera->transform();
    const eng::Vec3 rest = cam.position();
    ASSERT_FLOAT_EQ(rest.x, 0.0f);
    journal().clear();

    // The press (down, then up in the next frame) starts the slide in the frame of the release.
    queue(eng::PointerEvent::Type::Down, screenOfUi(c.btnVideo));
    engine().step();
    queue(eng::PointerEvent::Type::Up, screenOfUi(c.btnVideo));
    engine().step();
    EXPECT_EQ(events(), std::vector<std::string>{"敲钉子-Continue-无视频"});
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_FALSE(c.gameCamera->object().activeSelf());
    EXPECT_EQ(c.curMove, MoveType::One);

    // x = 2, 4, 6, 8; in the fifth frame the jump to -10, the new board and the first step back.
    std::vector<float> xs{cam.position().x};
    for (int i = 0; i < 8; ++i) {
        engine().step();
        xs.push_back(cam.position().x);
        EXPECT_FLOAT_EQ(cam.position().y, rest.y);
        EXPECT_FLOAT_EQ(cam.position().z, rest.z);
        if (i == 2) {
            EXPECT_EQ(c.curMove, MoveType::One);
            for (auto& n : old) EXPECT_TRUE(n);
        }
        if (i == 3) {
            EXPECT_EQ(c.curMove, MoveType::Two);
            EXPECT_FALSE(c.gameCamera->object().activeSelf());
            // The old board is gone at the end of that frame; the new one is fresh.
            for (auto& n : old) EXPECT_FALSE(n);
            EXPECT_EQ(c.nailManager->nailCount(), 0);
            for (auto& n : nails()) EXPECT_EQ(nail(n).knockCount, 0);
            EXPECT_EQ(c.nailManager->shadowParent->transform().childCount(), static_cast<int>(nails().size()));
        }
    }
    EXPECT_EQ(xs, (std::vector<float>{2, 4, 6, 8, -8, -6, -4, -2, 0}));
    EXPECT_EQ(c.curMove, MoveType::None);
    EXPECT_TRUE(c.gameCamera->object().activeSelf());
    EXPECT_EQ(c.points, score);
    EXPECT_EQ(c.passCount, 1);

    // Play resumes on the new board.
    auto n = nails()[0];
    strike(screenOf(n));
    EXPECT_EQ(nail(n).knockCount, 1);
}

TEST_F(KnockNailsTest, EveryThirdBoardNeedsAVideoToContinue) {
    auto& c = control();
    c.speed = 5;
    useOneNailBoards();
    for (int board = 1; board <= 6; ++board) {
        finishBoard();
        ASSERT_TRUE(c.btnVideo->activeSelf()) << board;
        EXPECT_EQ(c.passCount, board);
        const bool needsVideo = board % 3 == 0;
        EXPECT_EQ(c.videoIcon->activeSelf(), needsVideo) << board;
        journal().clear();
        tapUi(c.btnVideo);
        if (!needsVideo) {
            EXPECT_EQ(events(), std::vector<std::string>{"敲钉子-Continue-无视频"}) << board;
            EXPECT_EQ(videoRequests(), 0);
            slideToEnd();
            continue;
        }
        EXPECT_EQ(events(), std::vector<std::string>{"敲钉子-Continue-观看视频"});
        EXPECT_EQ(videoRequests(), 1);
        // A failed video changes nothing; the player can press again.
        host().answerVideo(false);
        engine().runFrames(2);
        EXPECT_TRUE(c.btnVideo->activeSelf());
        EXPECT_EQ(c.curMove, MoveType::None);
        tapUi(c.btnVideo);
        host().answerVideo(true);
        engine().step();
        EXPECT_FALSE(c.btnVideo->activeSelf());
        EXPECT_NE(c.curMove, MoveType::None);
        EXPECT_EQ(events().back(), "敲钉子-Continue-观看视频完成");
        slideToEnd();
        host().clear();
    }
    EXPECT_EQ(c.passCount, 6);
}

TEST_F(KnockNailsTest, AnIdleSpellShowsTheButtonAndContinuingDropsTheUnfinishedBoard) {
    auto& c = control();
    c.speed = 5;
    idleTimer().time = 2.0f;
    auto list = nails();
    driveIn(list[0]);
    strike(screenOf(list[1]));
    ASSERT_EQ(c.points, 1);
    // Two seconds from the last touch (the strike took a little over half a second of it).
    engine().runFrames(50);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    engine().runFrames(40);
    EXPECT_TRUE(log().contains("timeOut+++++++"));
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_FALSE(c.videoIcon->activeSelf());
    // The board takes no blows while the button shows.
    strike(screenOf(list[2]));
    EXPECT_EQ(nail(list[2]).knockCount, 0);

    continueWithoutVideo();
    EXPECT_EQ(c.passCount, 0);
    EXPECT_EQ(c.points, 1);
    EXPECT_EQ(c.score->text(), "1");
    EXPECT_EQ(c.nailManager->nailCount(), 0);
    for (auto& n : list) EXPECT_FALSE(n);
}

TEST_F(KnockNailsTest, AnIdleSpellAfterTheThirdBoardKeepsTheVideoMark) {
    auto& c = control();
    c.speed = 5;
    useOneNailBoards();
    for (int board = 1; board <= 3; ++board) {
        finishBoard();
        if (board < 3) continueWithoutVideo();
    }
    ASSERT_TRUE(c.videoIcon->activeSelf());
    host().setVideoAnswer(eng::java::VideoAnswer::Succeed);
    tapUi(c.btnVideo);
    slideToEnd();
    ASSERT_EQ(c.curMove, MoveType::None);

    // The fourth board, left alone.
    idleTimer().time = 0.5f;
    engine().runFrames(40);
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_TRUE(c.videoIcon->activeSelf());
    journal().clear();
    tapUi(c.btnVideo);
    EXPECT_EQ(events().front(), "敲钉子-Continue-观看视频");
}

TEST_F(KnockNailsTest, ABoardCanBeClearedAndRebuiltAndAnEmptyOneNeverFinishes) {
    auto& c = control();
    auto& manager = *c.nailManager;
    driveIn(nails()[0]);
    ASSERT_EQ(manager.nailCount(), 1);
    manager.removeAllNail();
    manager.init({});
    engine().step();
    EXPECT_EQ(manager.nailCount(), 0);
    EXPECT_TRUE(manager.nails().empty());
    EXPECT_EQ(manager.shadowParent->transform().childCount(), 0);
    EXPECT_EQ(manager.nailParent->transform().childCount(), 0);
    // Presses on the empty board are wooden knocks, and it never finishes.
    strike(screenOfWorld({0, 0.2f, 2}));
    engine().runFrames(60);
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_EQ(c.passCount, 0);

    // A rebuilt board counts from zero.
    manager.removeAllNail();
    manager.init({{-1, 0}, {1, 0}});
    engine().step();
    ASSERT_EQ(manager.nails().size(), 2u);
    EXPECT_EQ(manager.shadowParent->transform().childCount(), 2);
    driveIn(manager.nails()[1]);
    EXPECT_EQ(manager.nailCount(), 1);
    EXPECT_EQ(c.points, 2);
    driveIn(manager.nails()[0]);
    engine().runFrames(32);
    EXPECT_TRUE(c.btnVideo->activeSelf());
    EXPECT_EQ(c.passCount, 1);
}

TEST_F(KnockNailsTest, LayoutsAreDrawnEvenlyOrFixedWhileTesting) {
    auto& l = layouts();
    ASSERT_GE(l.table.size(), 2u);
    std::vector<int> seen(l.table.size(), 0);
    for (int i = 0; i < 400; ++i) {
        const auto& points = l.getRandomList();
        for (size_t k = 0; k < l.table.size(); ++k)
            if (&points == &l.table[k].list) ++seen[k];
    }
    for (int n : seen) EXPECT_GT(n, 400 / static_cast<int>(seen.size()) / 2);

    // While testing, every board is the chosen layout.
    auto& c = control();
    c.speed = 5;
    l.isTest = true;
    l.curIndex = 1;
    const auto& expected = l.table[1].list;
    for (int board = 0; board < 3; ++board) {
        c.btnVideo->setActive(true);
        continueWithoutVideo();
        auto list = nails();
        ASSERT_EQ(list.size(), expected.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_FLOAT_EQ(list[i]->transform().position().x, expected[i].x);
            EXPECT_FLOAT_EQ(list[i]->transform().position().y, expected[i].y);
        }
    }
}
