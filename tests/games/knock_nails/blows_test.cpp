// Blows on the board: nails sinking in three steps, wooden knocks, sparks and smoke, the score,
// and the presses that are ignored.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "knock_nails_fixture.h"
#include "toolkit/effect_layer.h"
#include "toolkit/effect_type.h"

namespace {

// The objects of an effect's pool that are playing.
int playing(const std::string& url) {
    int n = 0;
    for (auto& o : EffectLayer::instance()->pool(url))
        if (o && o->getComponent<eng::ParticleSystem>()->isPlaying()) ++n;
    return n;
}

}  // namespace

TEST_F(KnockNailsTest, StartBuildsABoardFromALayoutAndReportsEntering) {
    auto& c = control();
    auto ev = events();
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev[0], "敲钉子-进入游戏");
    EXPECT_TRUE(log().contains("init+++++++++++++"));
    EXPECT_TRUE(log().contains("生成ui：4"));
    EXPECT_FALSE(c.btnVideo->activeSelf());
    EXPECT_EQ(c.score->text(), "0");
    EXPECT_EQ(c.points, 0);
    EXPECT_EQ(c.passCount, 0);

    // One nail and one shadow per point of one of the layouts, all standing at z = 2.
    auto list = nails();
    ASSERT_FALSE(list.empty());
    bool matches = false;
    for (const auto& layout : layouts().table) {
        if (layout.list.size() != list.size()) continue;
        bool same = true;
        for (size_t i = 0; i < list.size(); ++i) {
            eng::Vec3 p = list[i]->transform().position();
            same = same && std::abs(p.x - layout.list[i].x) < 1e-4f && std::abs(p.y - layout.list[i].y) < 1e-4f;
        }
        matches = matches || same;
    }
    EXPECT_TRUE(matches);
    for (auto& n : list) {
        EXPECT_FLOAT_EQ(n->transform().position().z, 2.0f);
        EXPECT_EQ(n->transform().parent(), &c.nailManager->nailParent.get()->transform().object());
        EXPECT_EQ(nail(n).knockCount, 0);
    }
    auto& shadows = c.nailManager->shadowParent->transform();
    ASSERT_EQ(shadows.childCount(), static_cast<int>(list.size()));
    for (int i = 0; i < shadows.childCount(); ++i) {
        EXPECT_EQ(shadows.child(i)->transform().position(), list[i]->transform().position());
    }

    // The first skin's hammer is out, the others wait switched off; hammerPos is where it is.
    ASSERT_EQ(c.hammerInfoList.size(), 4u);
    EXPECT_TRUE(c.hammerInfoList[0].hammer3D->activeSelf());
    for (size_t i = 1; i < c.hammerInfoList.size(); ++i) EXPECT_FALSE(c.hammerInfoList[i].hammer3D->activeSelf());
    EXPECT_EQ(c.hammer.get(), c.hammerInfoList[0].hammer3D->getComponent<Hammer>().get());
    EXPECT_EQ(c.hammerPos, c.hammer->transform().position());
}

TEST_F(KnockNailsTest, ThreeBlowsDriveANailInAndAFourthIsAWoodenKnock) {
    auto& c = control();
    auto n = nails()[0];
    auto& animator = *nail(n).animator;
    journal().clear();

    for (int k = 1; k <= 3; ++k) {
        tap(screenOf(n));
        EXPECT_EQ(nail(n).knockCount, k);
        EXPECT_EQ(animator.getInteger("count"), k);
        EXPECT_TRUE(c.isHit);
        settle();
        EXPECT_EQ(sounds("HammerNailHit"), k);
        EXPECT_EQ(vibrations(), std::vector<int>(static_cast<size_t>(k), 50));
        EXPECT_EQ(animator.currentStateName(), "Step" + std::to_string(k));
    }
    EXPECT_EQ(woodSounds(), 0);
    EXPECT_EQ(c.points, 1);
    EXPECT_EQ(c.score->text(), "1");
    EXPECT_EQ(events(), std::vector<std::string>{"敲钉子-点击次数:1"});
    auto& renderer = *nail(n).meshRenderer;
    EXPECT_TRUE(renderer.hasOwnMaterial());
    EXPECT_EQ(renderer.material().color(), eng::Color(1, 0, 0, 1));
    // Each step drove the head further into the board.
    EXPECT_GT(n->transform().find("Body")->transform().localPosition().z, 0.3f);

    // A finished nail takes no blow: the hammer still strikes, on wood.
    journal().clear();
    tap(screenOf(n));
    EXPECT_EQ(nail(n).knockCount, 3);
    EXPECT_FALSE(c.isHit);
    EXPECT_TRUE(c.hammer->isKnock);
    settle();
    EXPECT_EQ(sounds("HammerNailHit"), 0);
    EXPECT_EQ(woodSounds(), 1);
    EXPECT_TRUE(vibrations().empty());
    EXPECT_EQ(c.points, 1);
    EXPECT_TRUE(events().empty());
}

TEST_F(KnockNailsTest, ABlowOnBareWoodKnocksWithSmokeWhereTheHammerLands) {
    auto& c = control();
    const eng::Vec3 wood = bareWood();
    const float hammerZ = c.hammerPos.z;
    journal().clear();
    tap(screenOfWorld(wood));
    EXPECT_FALSE(c.isHit);
    EXPECT_TRUE(c.hammer->isKnock);
    EXPECT_EQ(c.hammer->object().getComponent<eng::Animator>()->currentStateName(), "Down");
    // The hammer lands on the point under the finger, at its own height.
    EXPECT_NEAR(c.hammerPos.x, wood.x, 0.02f);
    EXPECT_NEAR(c.hammerPos.y, wood.y, 0.02f);
    EXPECT_FLOAT_EQ(c.hammerPos.z, hammerZ);
    EXPECT_EQ(c.hammer->transform().position(), c.hammerPos);
    for (auto& n : nails()) EXPECT_EQ(nail(n).knockCount, 0);

    // The knock and the puff come 0.2 s after the press, not before.
    engine().runFrames(9);
    EXPECT_EQ(woodSounds(), 0);
    EXPECT_EQ(EffectLayer::instance()->pool(EffectType::kSmoke).size(), 0u);
    engine().runFrames(4);
    EXPECT_EQ(woodSounds(), 1);
    EXPECT_EQ(sounds("HammerNailHit"), 0);
    EXPECT_TRUE(vibrations().empty());
    ASSERT_EQ(playing(EffectType::kSmoke), 1);
    EXPECT_EQ(EffectLayer::instance()->pool(EffectType::kSmoke)[0]->transform().position(), c.hammerPos);
    EXPECT_TRUE(EffectLayer::instance()->pool(EffectType::kSpark).empty());
}

TEST_F(KnockNailsTest, ABlowOnANailSparksAtTheHammer) {
    auto& c = control();
    auto n = nails()[1];
    tap(screenOf(n));
    EXPECT_NEAR(c.hammerPos.x, n->transform().position().x, 0.35f);
    EXPECT_NEAR(c.hammerPos.y, n->transform().position().y, 0.35f);
    engine().runFrames(13);
    ASSERT_EQ(playing(EffectType::kSpark), 1);
    EXPECT_EQ(EffectLayer::instance()->pool(EffectType::kSpark)[0]->transform().position(), c.hammerPos);
    EXPECT_TRUE(EffectLayer::instance()->pool(EffectType::kSmoke).empty());
    EXPECT_EQ(woodSounds(), 0);
}

TEST_F(KnockNailsTest, WoodenKnocksUseBothSounds) {
    const eng::Vec2 wood = screenOfWorld(bareWood());
    for (int i = 0; i < 16; ++i) strike(wood);
    EXPECT_EQ(woodSounds(), 16);
    EXPECT_GT(sounds("HammerWoodHit_1"), 0);
    EXPECT_GT(sounds("HammerWoodHit_2"), 0);
}

TEST_F(KnockNailsTest, PressesWhileTheHammerStrikesOrTheButtonShowsOrTheCameraSlidesDoNothing) {
    auto& c = control();
    auto list = nails();
    // While the hammer is still striking.
    tap(screenOf(list[0]));
    ASSERT_TRUE(c.hammer->isKnock);
    const eng::Vec3 landed = c.hammerPos;
    tap(screenOf(list[1]));
    EXPECT_EQ(nail(list[1]).knockCount, 0);
    EXPECT_EQ(c.hammerPos, landed);
    settle();
    EXPECT_EQ(nail(list[0]).knockCount, 1);
    EXPECT_EQ(sounds("HammerNailHit"), 1);

    // While the continue button shows.
    c.btnVideo->setActive(true);
    journal().clear();
    strike(screenOf(list[1]));
    EXPECT_EQ(nail(list[1]).knockCount, 0);
    EXPECT_FALSE(c.hammer->isKnock);
    EXPECT_TRUE(journal().ofKind("sound").empty());

    // During the slide.
    tapUi(c.btnVideo);
    ASSERT_EQ(c.curMove, KnockNailControl::MoveType::One);
    tap(screenOf(list[1]));
    EXPECT_FALSE(c.hammer->isKnock);
    EXPECT_EQ(nail(list[1]).knockCount, 0);
    EXPECT_TRUE(journal().ofKind("sound").empty());
}

TEST_F(KnockNailsTest, APressThatMeetsNothingOrAnOrphanColliderDoesNothing) {
    auto& c = control();
    const eng::Vec3 start = c.hammerPos;
    const eng::Vec3 wood = bareWood();
    // Take the bench and the board away: the ray meets nothing.
    auto bench = engine().scene().find("Workbench");
    auto board = engine().scene().find("Board");
    ASSERT_TRUE(bench && board);
    auto benchCollider = bench->getComponentInChildren<eng::BoxCollider>();
    auto boardCollider = board->getComponentInChildren<eng::BoxCollider>();
    benchCollider->setEnabled(false);
    boardCollider->setEnabled(false);
    journal().clear();
    strike(screenOfWorld(wood));
    EXPECT_FALSE(c.hammer->isKnock);
    EXPECT_EQ(c.hammerPos, start);
    EXPECT_TRUE(journal().ofKind("sound").empty());
    EXPECT_TRUE(EffectLayer::instance()->pool(EffectType::kSmoke).empty());

    // A collider on an object without a parent ends the press at once.
    benchCollider->setEnabled(true);
    boardCollider->setEnabled(true);
    auto orphan = eng::SceneObject::create("Orphan");
    orphan->transform().setPosition(wood + eng::Vec3(0, 0, -0.5f));
    orphan->addComponent<eng::BoxCollider>()->setSize({0.5f, 0.5f, 0.2f});
    strike(screenOfWorld(wood));
    EXPECT_FALSE(c.hammer->isKnock);
    EXPECT_EQ(c.hammerPos, start);
    EXPECT_TRUE(journal().ofKind("sound").empty());

    // With it gone, the same press is a wooden knock again.
    eng::destroy(orphan);
    engine().step();
    strike(screenOfWorld(wood));
    EXPECT_NE(c.hammerPos, start);
    EXPECT_EQ(woodSounds(), 1);
}

TEST_F(KnockNailsTest, AnyFingersTapIsABlowOnceTheHammerIsFree) {
    using T = eng::PointerEvent::Type;
    auto ns = nails();
    ASSERT_GE(ns.size(), 2u);
    auto secondFingerTap = [&](eng::Vec2 p) {
        queue(T::Down, p, 1);
        engine().step();
        queue(T::Up, p, 1);
        engine().step();
    };
    // The first finger strikes and stays down.
    press(screenOf(ns[0]));
    EXPECT_EQ(nail(ns[0]).knockCount, 1);
    // While the hammer is on its way a tap is dropped, as the first finger's would be.
    secondFingerTap(screenOf(ns[1]));
    EXPECT_EQ(nail(ns[1]).knockCount, 0);
    settle();
    secondFingerTap(screenOf(ns[1]));
    EXPECT_EQ(nail(ns[1]).knockCount, 1);
    settle();
    release(screenOf(ns[0]));
    EXPECT_EQ(sounds("HammerNailHit"), 2);
}
