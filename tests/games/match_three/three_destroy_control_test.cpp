// The match-three scene: start, levels of triples, caption and cover, bar placement, completion,
// the continue button with its video every third level, the help and the return.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/outline.h"
#include "match_three_fixture.h"
#include "services/audio_manager.h"
#include "toolkit/effect_layer.h"

using eng::java::VideoAnswer;

namespace {

// Counts of each kind among the items.
std::map<std::string, int> kinds(const std::vector<eng::Ref<ClickItemController>>& list) {
    std::map<std::string, int> out;
    for (auto& i : list) ++out[i->data.id];
    return out;
}

}  // namespace

TEST_F(MatchThreeTest, StartReportsEnteringFirstThenInitialisesAndBuildsLevelOne) {
    // One record of log lines and analytics, to see their order.
    std::vector<std::string> order;
    int sink = eng::Log::addSink([&](const eng::LogLine& l) { order.push_back(l.text); });
    int sub = engine().journal().subscribe([&](const eng::Notice& n) {
        if (n.kind == "analytics") order.push_back(n.fields["event"].get<std::string>());
    });
    load();
    eng::Log::removeSink(sink);
    engine().journal().unsubscribe(sub);
    auto entered = std::find(order.begin(), order.end(), "三消-进入游戏");
    auto init = std::find(order.begin(), order.end(), "init+++++++++++++");
    ASSERT_NE(entered, order.end());
    ASSERT_NE(init, order.end());
    EXPECT_LT(entered, init);

    EXPECT_EQ(control().level(), 1);
    EXPECT_EQ(control().levelCaption->text(), "LEVEL 1");
    EXPECT_FALSE(control().btnVideo->activeSelf());
    ASSERT_TRUE(Queue::QueueLoad::instance());
    EXPECT_EQ(&Queue::QueueLoad::instance()->object(), &control().object());

    waitForLevel(0);
    auto list = items();
    EXPECT_EQ(list.size() % 3, 0u);
    EXPECT_EQ(control().triplesLeft(), int(list.size() / 3));
    EXPECT_GE(control().triplesLeft(), 2);
    EXPECT_LT(control().triplesLeft(), 5);
    EXPECT_TRUE(log().contains(std::to_string(list.size() / 3)));
    // The three items of a kind come one after another, in triples.
    for (size_t i = 0; i < list.size(); i += 3) {
        EXPECT_EQ(list[i]->data.id, list[i + 1]->data.id);
        EXPECT_EQ(list[i]->data.id, list[i + 2]->data.id);
    }
    // Each has its view and an outline, and rests on the floor in the drop range once fallen.
    engine().runFrames(150);
    const auto& c = control();
    for (auto& i : list) {
        EXPECT_TRUE(i->view);
        EXPECT_TRUE(i->object().getComponent<eng::OutlineHighlight>());
        EXPECT_EQ(i->object().transform().parent(), c.itemParent.get());
        eng::Vec3 p = i->object().transform().localPosition();
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, 1.2f);
        EXPECT_GT(p.x, c.rangeX.x - 1.0f);
        EXPECT_LT(p.x, c.rangeX.y + 1.0f);
    }
}

TEST_F(MatchThreeTest, TheCoverFadesInAfterADelayThenOutWhileTheItemsAppearOnePerFrame) {
    load([](ThreeDestroyControl& c) {
        c.rangeCount = {2, 2};
        c.mask->setAlpha(0);
    });
    // 0.1 s delay, then 0.1 s to opaque; nothing built before.
    engine().runFrames(frames(0.1f) - 2);
    EXPECT_FLOAT_EQ(control().mask->alpha(), 0.0f);
    EXPECT_TRUE(items().empty());
    size_t before = 0;
    int frame = 0;
    std::vector<size_t> counts;
    while (frame++ < 30 && items().size() < 6) {
        engine().step();
        if (items().size() != before) counts.push_back(items().size());
        before = items().size();
        if (items().empty()) {
            EXPECT_LT(control().mask->alpha(), 1.0f + 1e-4f);
        }
    }
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 4, 5, 6}));
    // Opaque when the building begins, then fading out over 2 s.
    float a = control().mask->alpha();
    EXPECT_GT(a, 0.9f);
    engine().runFrames(frames(1.0f));
    EXPECT_LT(control().mask->alpha(), a);
    EXPECT_GT(control().mask->alpha(), 0.0f);
    engine().runFrames(frames(1.1f));
    EXPECT_FLOAT_EQ(control().mask->alpha(), 0.0f);
}

TEST_F(MatchThreeTest, TheBarLandsOnTheFloorPointUnderItsMarker) {
    load();
    auto& barT = bar().transform();
    eng::Vec3 s = control().gridUI->transform().position();
    float depth = -1;
    for (auto& hit : eng::Physics::raycastAll(camera().screenPointToRay(s), 100.0f)) {
        if (hit.object->name() == "Floor") {
            depth = hit.distance;
            break;
        }
    }
    ASSERT_GT(depth, 0.0f);
    eng::Vec3 w = camera().screenToWorldPoint({s.x, s.y, depth});
    EXPECT_NEAR(barT.position().x, w.x, 1e-3f);
    EXPECT_NEAR(barT.position().z, w.z, 1e-3f);
    EXPECT_FLOAT_EQ(barT.position().y, 0.15f);
}

TEST_F(MatchThreeTest, WithoutAFloorUnderTheMarkerTheCameraHeightGivesTheDepth) {
    load([](ThreeDestroyControl&) {
        auto floor = eng::Engine::get().scene().find("Floor");
        floor->setName("Carpet");
    });
    eng::Vec3 s = control().gridUI->transform().position();
    eng::Vec3 w = camera().screenToWorldPoint({s.x, s.y, camera().transform().position().y});
    EXPECT_NEAR(bar().transform().position().x, w.x, 1e-3f);
    EXPECT_NEAR(bar().transform().position().z, w.z, 1e-3f);
}

TEST_F(MatchThreeTest, AnInconsistentCountRangeStopsTheStartAfterTheEnteringEvent) {
    load([](ThreeDestroyControl& c) { c.rangeCount = {3, 2}; });
    engine().runFrames(60);
    EXPECT_TRUE(log().contains(eng::LogLevel::Error, "数量配置有误，请检查"));
    EXPECT_EQ(events(), std::vector<std::string>{"三消-进入游戏"});
    EXPECT_FALSE(log().contains("init+++++++++++++"));
    EXPECT_TRUE(items().empty());
    // The button was never hidden and the bar is still placed before the first frame.
    EXPECT_TRUE(control().btnVideo->activeSelf());
    EXPECT_NE(bar().transform().position().z, -3.0f);
    // Without Init the sounds have no manager (the previous scene's camera is gone).
    tapUi(uiNamed("btnReturn"));
    EXPECT_TRUE(log().contains(eng::LogLevel::Error, "AudioManager未初始化"));
    EXPECT_EQ(sounds("tap-all"), 0);
}

// rangeCount x, y; the fewest and most triples a level may have.
struct CountCase {
    eng::Vec2 range;
    int least, most;
};

TEST_F(MatchThreeTest, TheTriplesPerLevelFollowTheCountRange) {
    for (CountCase cc : {CountCase{{2, 2}, 2, 2}, CountCase{{2, 5}, 2, 4}, CountCase{{1.9f, 3.7f}, 1, 2}}) {
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            engine().random().seed(seed);
            load([cc](ThreeDestroyControl& c) { c.rangeCount = cc.range; });
            waitForLevel(0);
            int n = int(items().size());
            EXPECT_EQ(n % 3, 0);
            EXPECT_GE(n / 3, cc.least) << cc.range.x << "," << cc.range.y;
            EXPECT_LE(n / 3, cc.most) << cc.range.x << "," << cc.range.y;
            seen.insert(n / 3);
        }
        if (cc.least != cc.most) {
            EXPECT_GT(seen.size(), 1u) << "always the same count";
        }
    }
}

TEST_F(MatchThreeTest, MoreTriplesThanModelsUseEveryModelOnceAndDrawTheRest) {
    load([](ThreeDestroyControl& c) { c.rangeCount = {8, 8}; });
    waitForLevel(0);
    auto k = kinds(items());
    const int models = int(control().models.size());
    ASSERT_EQ(models, 6);
    EXPECT_EQ(int(k.size()), models);
    for (int i = 0; i < models; ++i) EXPECT_GE(k[std::to_string(i)], 3) << i;
    EXPECT_EQ(items().size(), 24u);
    // Two random draws, each logged.
    int draws = 0;
    for (auto& l : log().lines()) draws += l.text.rfind("id:", 0) == 0;
    EXPECT_EQ(draws, 2);
    // The models first, in order.
    auto list = items();
    for (int i = 0; i < models; ++i) EXPECT_EQ(list[size_t(i) * 3]->data.id, std::to_string(i));
}

// Levels of one triple, quickly flown, to walk through several completions.
class MatchThreeLevelsTest : public MatchThreeTest {
protected:
    void SetUp() override {
        MatchThreeTest::SetUp();
        load([](ThreeDestroyControl& c) { c.rangeCount = {1, 1}; });
        constVal().flySpeed = 0.3f;
        constVal().mergeSpeed = 0.2f;
        waitForLevel(10);
    }
    void pressContinue(VideoAnswer answer = VideoAnswer::Succeed) {
        host().setVideoAnswer(answer);
        tapUi(control().btnVideo);
        engine().runFrames(2);
    }
};

TEST_F(MatchThreeLevelsTest, ACompletedLevelIsCelebratedAndContinuesWithoutAVideo) {
    finishLevel();
    EXPECT_EQ(eventCount("三消-完成次数:1"), 1);
    EXPECT_EQ(sounds("Game-Reward"), 1);
    for (auto& e : control().effects) EXPECT_TRUE(e->isPlaying());
    EXPECT_TRUE(control().btnVideo->activeSelf());
    EXPECT_FALSE(control().videoIcon->activeSelf());
    EXPECT_EQ(control().level(), 2);
    EXPECT_EQ(control().levelCaption->text(), "LEVEL 1");

    int videos = videoRequests();
    pressContinue();
    EXPECT_EQ(videoRequests(), videos);
    EXPECT_EQ(eventCount("三消-Continue-无视频"), 1);
    EXPECT_FALSE(control().btnVideo->activeSelf());
    EXPECT_EQ(control().levelCaption->text(), "LEVEL 2");
    waitForLevel(10);
    EXPECT_EQ(items().size(), 3u);
}

TEST_F(MatchThreeLevelsTest, EveryThirdLevelNeedsAVideoAndAFailedOneChangesNothing) {
    finishLevel();
    pressContinue();
    waitForLevel(10);
    finishLevel();
    // Level 2 done: the next one is the third.
    EXPECT_TRUE(control().videoIcon->activeSelf());
    pressContinue(VideoAnswer::Fail);
    EXPECT_EQ(eventCount("三消-Continue-播放视频"), 1);
    EXPECT_EQ(eventCount("三消-Continue-播放视频完成"), 0);
    EXPECT_TRUE(control().btnVideo->activeSelf());
    EXPECT_EQ(control().levelCaption->text(), "LEVEL 2");
    EXPECT_TRUE(items().empty());

    pressContinue(VideoAnswer::Succeed);
    EXPECT_EQ(eventCount("三消-Continue-播放视频"), 2);
    EXPECT_EQ(eventCount("三消-Continue-播放视频完成"), 1);
    EXPECT_FALSE(control().btnVideo->activeSelf());
    EXPECT_EQ(control().levelCaption->text(), "LEVEL 3");
    waitForLevel(10);
    finishLevel();
    // Level 3 done: no mark for the fourth.
    EXPECT_FALSE(control().videoIcon->activeSelf());
    pressContinue();
    waitForLevel(10);
    finishLevel();
    EXPECT_EQ(eventCount("三消-完成次数:4"), 1);
    pressContinue();
    EXPECT_EQ(control().levelCaption->text(), "LEVEL 5");
    EXPECT_EQ(sounds("Game-Reward"), 4);
}

TEST_F(MatchThreeLevelsTest, ContinueTappedTwiceWhileItsVideoIsPendingStartsTheLevelOnce) {
    finishLevel();
    pressContinue();
    waitForLevel(10);
    finishLevel();
    ASSERT_TRUE(control().videoIcon->activeSelf());
    host().setVideoAnswer(VideoAnswer::Wait);
    tapUi(control().btnVideo);
    tapUi(control().btnVideo);
    EXPECT_EQ(host().pendingVideos(), 1u);
    EXPECT_EQ(eventCount("三消-Continue-播放视频"), 1);
    ASSERT_TRUE(host().answerVideo(true));
    waitForLevel(10);
    EXPECT_EQ(control().levelCaption->text(), "LEVEL 3");
    EXPECT_EQ(items().size(), 3u);
    EXPECT_EQ(control().triplesLeft(), 1);
}

TEST_F(MatchThreeTest, HelpPressedTwiceWhileItsVideoIsPendingAsksOnce) {
    load([](ThreeDestroyControl& c) { c.rangeCount = {2, 2}; });
    waitForLevel();
    host().setVideoAnswer(VideoAnswer::Wait);
    tapUi(uiNamed("btnHelp"));
    tapUi(uiNamed("btnHelp"));
    EXPECT_EQ(videoRequests(), 1);
    EXPECT_EQ(sounds("hint"), 1);
    ASSERT_TRUE(host().answerVideo(true));
    engine().step();
    EXPECT_EQ(eventCount("三消-点击提示-观看视频完成"), 1);
    EXPECT_EQ(bar().check(), 3);
    // Answered: the help asks again.
    tapUi(uiNamed("btnHelp"));
    EXPECT_EQ(videoRequests(), 2);
}

TEST_F(MatchThreeTest, HelpWithAFailedVideoOnlyReportsAndSounds) {
    load([](ThreeDestroyControl& c) { c.rangeCount = {2, 2}; });
    waitForLevel();
    pressHelp(VideoAnswer::Fail);
    engine().runFrames(frames(1.5f));
    EXPECT_EQ(eventCount("三消-点击提示-观看视频"), 1);
    EXPECT_EQ(eventCount("三消-点击提示-观看视频完成"), 0);
    EXPECT_EQ(sounds("hint"), 1);
    EXPECT_EQ(videoRequests(), 1);
    EXPECT_EQ(bar().check(), 0);
}

TEST_F(MatchThreeTest, HelpOnAnEmptyBarCompletesTheFirstKindInCreationOrder) {
    load([](ThreeDestroyControl& c) { c.rangeCount = {2, 2}; });
    waitForLevel();
    auto first = items().front();
    std::string kind = first->data.id;
    auto wanted = itemsOfKind(kind);
    pressHelp();
    EXPECT_EQ(eventCount("三消-点击提示-观看视频完成"), 1);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(bar().grids[i]->go, wanted[i]->objectRef()) << i;
    // They land after one flight and merge at once, without the wait of a manual pick.
    engine().runFrames(frames(constVal().flySpeed) + 1);
    EXPECT_TRUE(bar().merging());
    EXPECT_EQ(sounds("merge-succeed"), 1);
    engine().runFrames(frames(constVal().mergeSpeed) + 2);
    EXPECT_EQ(bar().check(), 0);
    EXPECT_TRUE(itemsOfKind(kind).size() == wanted.size() - 3);
    EXPECT_EQ(control().triplesLeft(), 1);
}

TEST_F(MatchThreeTest, HelpWithTwoDifferentItemsSendsThemBackThenCompletesTheFirstKind) {
    // Two kinds for certain.
    load(twoKinds);
    waitForLevel();
    std::string a = kindWithPickable(1), b = kindWithPickable(1, a);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    auto ia = pickableOfKind(a).front(), ib = pickableOfKind(b).front();
    send(ia);
    send(ib);
    engine().runFrames(frames(constVal().flySpeed) + 2);
    ASSERT_EQ(bar().check(), 2);
    EXPECT_FALSE(bar().checkIsHelp());

    pressHelp();
    // Both on their way back, the bar empty at once.
    EXPECT_EQ(bar().check(), 0);
    EXPECT_FALSE(inBar(ia));
    engine().runFrames(frames(constVal().flySpeed) - 4);
    EXPECT_EQ(bar().check(), 0);
    engine().runFrames(6);
    // The first kind in creation order that is on the floor fills the bar.
    std::string first = items().front()->data.id;
    EXPECT_EQ(heldKinds(), std::vector<std::string>(3, first));
    auto ofFirst = itemsOfKind(first);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(bar().grids[i]->go, ofFirst[i]->objectRef());
}

TEST_F(MatchThreeTest, HelpWithOneItemAddsTheFirstTwoOthersOfItsKindAndTheyMergeOnLanding) {
    load([](ThreeDestroyControl& c) { c.rangeCount = {2, 2}; });
    waitForLevel();
    // An item of the kind that is not first in creation order, picked by hand.
    std::string kind = items().back()->data.id;
    auto candidates = pickableOfKind(kind);
    ASSERT_FALSE(candidates.empty());
    auto picked = candidates.back();
    send(picked);
    engine().runFrames(frames(constVal().flySpeed) + 2);
    ASSERT_EQ(heldKinds(), std::vector<std::string>{kind});

    pressHelp();
    std::vector<Item> expected;
    for (auto& i : itemsOfKind(kind))
        if (i != picked && expected.size() < 2) expected.push_back(i);
    EXPECT_EQ(bar().grids[1]->go, expected[0]->objectRef());
    EXPECT_EQ(bar().grids[2]->go, expected[1]->objectRef());
    engine().runFrames(frames(constVal().flySpeed) - 3);
    EXPECT_FALSE(bar().merging());
    engine().runFrames(5);
    EXPECT_TRUE(bar().merging());
    EXPECT_EQ(vibrations(), std::vector<int>{10});
}

TEST_F(MatchThreeTest, HelpWithAFullBarPicksNothing) {
    load(twoKinds);
    waitForLevel();
    std::string a = kindWithPickable(2);
    ASSERT_FALSE(a.empty());
    std::string b = kindWithPickable(1, a);
    ASSERT_FALSE(b.empty());
    auto pa = pickableOfKind(a);
    send(pa[0]);
    send(pa[1]);
    send(pickableOfKind(b).front());
    ASSERT_EQ(bar().check(), 3);
    int clicks = sounds("Click");
    pressHelp();
    engine().runFrames(3);
    EXPECT_EQ(sounds("Click"), clicks);
    EXPECT_EQ(sounds("hint"), 1);
    EXPECT_EQ(eventCount("三消-点击提示-观看视频完成"), 1);
}

TEST_F(MatchThreeTest, ReturnPlaysItsSoundLoadsTheLauncherAndAsksForTheInterstitial) {
    load();
    tapUi(uiNamed("btnReturn"));
    engine().runFrames(2);
    EXPECT_EQ(sounds("tap-all"), 1);
    EXPECT_EQ(host().callsTo("AD.AdHandle", "ShowFullInterstitialAd").size(), 1u);
    EXPECT_EQ(engine().scene().name(), "MainScene");
}

TEST_F(MatchThreeTest, HelpCanTakeAnItemStillFlyingBackAndKeepsItInTheBar) {
    load(twoKinds);
    waitForLevel();
    auto first = items().front();
    std::string other = first->data.id == "0" ? "1" : "0";
    auto others = itemsOfKind(other);
    // A mixed triple with the first item in creation order, sent back by the bar.
    for (auto& i : std::vector<Item>{first, others[0], others[1]}) {
        auto g = bar().getGrid();
        g->isLock = true;
        g->go = i->objectRef();
        i->select(g->transform().position(), {});
    }
    engine().runFrames(frames(constVal().flySpeed) + 2);
    bar().merge();
    ASSERT_EQ(sounds("Merge-Fail"), 1);
    engine().runFrames(5);
    // While it is still in the air, the help sends it to the bar again with two of its kind.
    pressHelp();
    ASSERT_EQ(bar().grids[0]->go, first->objectRef());
    engine().runFrames(frames(constVal().flySpeed) + 2);
    // The flight back was given up: it sits in its slot, held still, and the triple merges.
    EXPECT_TRUE(bar().merging());
    EXPECT_FALSE(first->object().getComponent<eng::Collider>()->enabled());
    EXPECT_TRUE(first->object().getComponent<eng::Rigidbody>()->isKinematic());
    engine().runFrames(frames(constVal().mergeSpeed) + 2);
    EXPECT_FALSE(first);
    EXPECT_EQ(bar().check(), 0);
}

// Asked for before the level has finished appearing, the help sends the items of the kind that
// exist so far, fewer than three, and the rest of the level still appears as usual.
TEST_F(MatchThreeTest, HelpWhileTheLevelIsStillAppearingSendsWhatItFound) {
    load([](ThreeDestroyControl& c) {
        c.rangeCount = {3, 3};
        c.models.resize(3);
    });
    host().setVideoAnswer(VideoAnswer::Wait);
    tapUi(uiNamed("btnHelp"));
    for (int i = 0; i < 100 && items().empty(); ++i) engine().step();
    ASSERT_EQ(items().size(), 1u);
    const std::string kind = items().front()->data.id;
    ASSERT_TRUE(host().answerVideo(true));
    engine().step();
    EXPECT_EQ(eventCount("三消-点击提示-观看视频完成"), 1);
    const int sent = bar().check();
    EXPECT_GE(sent, 1);
    EXPECT_LT(sent, 3);
    for (int i = 0; i < sent; ++i) EXPECT_EQ(bar().grids[size_t(i)]->go->getComponent<ClickItemController>()->data.id, kind);

    waitForLevel();
    EXPECT_EQ(items().size(), 9u);
    EXPECT_EQ(bar().check(), sent);
    EXPECT_FALSE(bar().merging());
    EXPECT_EQ(control().triplesLeft(), 3);
}
