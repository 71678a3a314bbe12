// The slot bar: merging three of a kind, sending other triples back, its guard against repeated
// merges, the merge effect and sounds, and the answers it gives the help.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "match_three_fixture.h"
#include "toolkit/effect_layer.h"
#include "toolkit/effect_type.h"

// Drives the bar directly: it fills the slots by hand, calls merge() itself and steps the engine a
// known number of frames before looking at slots, sounds and the change counter. Because place()
// starts no merge, a test decides the frame on which one begins. A merging triple occupies its
// slots until its moves end, so a second place() needs enough frames run in between, or it finds
// no free slot. Items are looked up afresh by kind after a merge, since the merged ones are
// destroyed.
class MatchThreeBarTest : public MatchThreeTest {
protected:
    void SetUp() override {
        MatchThreeTest::SetUp();
        // Two kinds for certain, three triples.
        load(twoKinds);
        waitForLevel();
        // Counts the bar's callbacks: a merge raises one, a triple sent back raises none.
        int sub = bar().subscribe([this] { ++raised; });
        (void)sub;
    }
    // Puts the items into the bar as a pick does and lets them land (no merge is started).
    void place(const std::vector<Item>& list) {
        for (auto& i : list) {
            auto g = bar().getGrid();
            // A fatal assertion leaves only place(), so the calling test runs on with the items
            // placed so far.
            ASSERT_TRUE(g);
            // Lock and item are both set before the flight starts, so the next getGrid() moves on
            // to the following slot. The empty callback is what keeps the landing from starting a
            // merge.
            g->isLock = true;
            g->go = i->objectRef();
            i->select(g->transform().position(), {});
        }
        // flySpeed is a duration in seconds, not a rate; the two extra frames make sure the
        // landing has been processed.
        engine().runFrames(frames(constVal().flySpeed) + 2);
    }
    // Takes the first three living items in creation order, so the kind must still have three.
    // After a merge the same call yields the next triple.
    std::vector<Item> three(const std::string& kind) {
        auto k = itemsOfKind(kind);
        return {k[0], k[1], k[2]};
    }
    std::string otherKind(const std::string& kind) { return kind == "0" ? "1" : "0"; }
    // The recorded pitches of the merge sound, in order.
    std::vector<double> pitches() {
        std::vector<double> out;
        for (auto& n : journal().ofKind("sound"))
            if (n.fields["clip"] == "merge-succeed") out.push_back(n.fields["pitch"].get<double>());
        return out;
    }
    int raised = 0;
};

TEST_F(MatchThreeBarTest, ThreeOfAKindMoveIntoTheMiddleOneAndVanishOnce) {
    auto triple = three("0");
    place(triple);
    ASSERT_EQ(bar().check(), 3);
    eng::Vec3 middle = triple[1]->object().transform().position();
    // Both positions are read now because the item no longer exists once the merge has ended.
    eng::Vec3 middleLocal = triple[1]->object().transform().localPosition();
    int left = control().triplesLeft();
    bar().merge();
    EXPECT_TRUE(bar().merging());
    EXPECT_EQ(sounds("merge-succeed"), 1);
    EXPECT_EQ(vibrations(), std::vector<int>{10});
    EXPECT_EQ(raised, 1);
    // The level's count drops with the merge call itself, not when the items are removed.
    EXPECT_EQ(control().triplesLeft(), left - 1);
    // The slots keep their items until the moves end: nothing can be sent meanwhile.
    EXPECT_FALSE(bar().getGrid());

    // The nova waits for the items to close in: nothing plays until 0.3 s after the merge.
    auto& pool = EffectLayer::instance()->pool(EffectType::kMagicNovaBlue);
    // At 60 frames a second 0.3 s is 18 frames: this stops at 16, and the 3 frames below reach 19,
    // just past the start of the effect.
    engine().runFrames(frames(0.3f) - 2);
    for (auto& effect : pool) EXPECT_FALSE(effect->getComponent<eng::ParticleSystem>()->isPlaying());
    engine().runFrames(3);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_TRUE(pool[0]->getComponent<eng::ParticleSystem>()->isPlaying());
    eng::Vec3 at = pool[0]->transform().position();
    EXPECT_NEAR(glm::distance(at, middleLocal + eng::Vec3(0, 0.5f, 0)), 0.0f, 1e-3f);
    // Half-way through the move the outer items close in on the middle one.
    EXPECT_LT(glm::distance(triple[0]->object().transform().position(), middle), 1.0f);

    engine().runFrames(frames(0.2f) + 2);
    // A Ref turns false once its object is destroyed, so this checks removal and not merely a
    // hidden item.
    for (auto& i : triple) EXPECT_FALSE(i) << "still alive";
    EXPECT_EQ(bar().check(), 0);
    EXPECT_TRUE(bar().getGrid());
    EXPECT_FALSE(bar().merging());
    EXPECT_EQ(sounds("merge-succeed"), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(pool.size(), 1u);
}

// A merged triple is gone only once it can no longer be seen: the items shrink to nothing as
// they close in, and are removed at the end.
TEST_F(MatchThreeBarTest, AMergedTripleShrinksToNothingBeforeItIsRemoved) {
    auto triple = three("0");
    place(triple);
    std::vector<float> before, last;
    for (auto& i : triple) before.push_back(i->object().transform().lossyScale().x);
    last = before;
    bar().merge();
    // Sizes are sampled before each step, so last[k] keeps the size from the final frame in which
    // the item lived. The one-second bound ends the loop if an item is never removed.
    for (int frame = 0; frame < frames(1.0f) && (triple[0] || triple[1] || triple[2]); ++frame) {
        for (size_t k = 0; k < triple.size(); ++k)
            if (triple[k]) last[k] = triple[k]->object().transform().lossyScale().x;
        engine().step();
    }
    for (size_t k = 0; k < triple.size(); ++k) {
        EXPECT_FALSE(triple[k]) << "item " << k << " still alive";
        // The limit is relative: an item that began at 0.8 must be below 0.04 when last seen.
        EXPECT_LT(last[k], 0.05f * before[k]) << "item " << k << " was removed at " << last[k] / before[k] << " of its size";
    }
}

TEST_F(MatchThreeBarTest, AnyOtherTripleFliesBackWithTheFailSoundAndFreesTheBarAtOnce) {
    auto a = itemsOfKind("0"), b = itemsOfKind("1");
    std::vector<Item> mixed = {a[0], a[1], b[0]};
    std::vector<eng::Vec3> from;
    // Read before place(), which moves the items to the bar.
    for (auto& i : mixed) from.push_back(i->object().transform().localPosition());
    place(mixed);
    bar().merge();
    EXPECT_EQ(sounds("Merge-Fail"), 1);
    EXPECT_EQ(sounds("merge-succeed"), 0);
    EXPECT_EQ(raised, 0);
    // Checked without stepping a frame: the slots are free while the items are still on their way
    // back.
    EXPECT_EQ(bar().check(), 0);
    EXPECT_EQ(bar().getGrid(), bar().grids[0]);
    // Back above where each was picked from, after one flight; then they drop with colliders on.
    engine().runFrames(frames(constVal().flySpeed) + 1);
    for (size_t k = 0; k < mixed.size(); ++k) {
        eng::Vec3 p = mixed[k]->object().transform().position();
        EXPECT_NEAR(p.x, from[k].x, 0.05f);
        EXPECT_NEAR(p.z, from[k].z, 0.05f);
        EXPECT_FALSE(mixed[k]->view->rotating());
        EXPECT_TRUE(mixed[k]->object().getComponent<eng::Collider>()->enabled());
    }
    engine().runFrames(90);
    for (auto& i : mixed) EXPECT_LT(i->object().transform().position().y, 1.2f);
}

TEST_F(MatchThreeBarTest, RepeatedMergeCallsForOneTripleMergeItOnce) {
    place(three("1"));
    for (int k = 0; k < 3; ++k) {
        // The calls come at 0, 0.2 and 0.4 s, so the first repeat meets a triple that is still
        // closing in. The wait after the loop gives a wrongly started second merge time to show.
        bar().merge();
        engine().runFrames(frames(0.2f));
    }
    engine().runFrames(frames(0.5f));
    EXPECT_EQ(sounds("merge-succeed"), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(vibrations().size(), 1u);
    EXPECT_EQ(bar().check(), 0);
}

TEST_F(MatchThreeBarTest, OnlyTheMiddleItemsMergeAudioAddsASound) {
    auto triple = three("0");
    // place() fills front to back, so indexes 0 and 2 are the outer slots and index 1 the middle
    // one.
    triple[0]->mergeAudio = "Click";
    triple[2]->mergeAudio = "Click";
    place(triple);
    int clicks = sounds("Click");
    bar().merge();
    EXPECT_EQ(sounds("Click"), clicks);
    // The first triple must be gone before the next can find free slots.
    engine().runFrames(frames(0.6f));

    auto next = three("1");
    next[1]->mergeAudio = "hint";
    place(next);
    bar().merge();
    EXPECT_EQ(sounds("hint"), 1);
    // Two merges, two standard sounds: the middle item's own sound plays in addition to it.
    EXPECT_EQ(sounds("merge-succeed"), 2);
}

TEST_F(MatchThreeBarTest, MergesInARowRiseInPitch) {
    auto mergeAndSettle = [&](const std::vector<Item>& items) {
        place(items);
        bar().merge();
        engine().runFrames(frames(0.6f) + 2);
    };
    // The kind with two triples, and the other.
    const std::string twice = itemsOfKind("0").size() >= 6 ? "0" : "1", once = otherKind(twice);
    ASSERT_GE(itemsOfKind(twice).size(), 6u);

    mergeAndSettle(three(twice));
    mergeAndSettle(three(twice));
    // Changing kind does not break the row: the third merge still counts on to 3.
    mergeAndSettle(three(once));
    EXPECT_EQ(bar().combo(), 3);
    ASSERT_EQ(pitches().size(), 3u);
    EXPECT_DOUBLE_EQ(pitches()[0], 1.0);
    // The pitch is 1 plus one step for each earlier merge in the row, so the third is two steps
    // up.
    EXPECT_NEAR(pitches()[1], 1.0 + GridManager::kComboStep, 1e-4);
    EXPECT_NEAR(pitches()[2], 1.0 + 2 * GridManager::kComboStep, 1e-4);
}

TEST_F(MatchThreeBarTest, AFailedTripleStartsTheRiseAgain) {
    const std::string twice = itemsOfKind("0").size() >= 6 ? "0" : "1", once = otherKind(twice);
    place(three(twice));
    bar().merge();
    engine().runFrames(frames(0.6f) + 2);
    auto a = itemsOfKind(twice), b = itemsOfKind(once);
    place({a[0], a[1], b[0]});
    bar().merge();
    EXPECT_EQ(sounds("Merge-Fail"), 1);
    EXPECT_EQ(bar().combo(), 0);
    // Two of the six were sent back, and only three of that kind remain, so the last triple needs
    // those two again. The 90 frames let them drop and settle first.
    engine().runFrames(frames(constVal().flySpeed) + 90);
    place(three(twice));
    bar().merge();
    ASSERT_EQ(pitches().size(), 2u);
    // Only two merge sounds exist, as the failed triple played another clip, and the second is
    // back at the base pitch.
    EXPECT_DOUBLE_EQ(pitches()[1], 1.0);
}

TEST_F(MatchThreeBarTest, TheHelpMayCompleteAnyBarButOneWithTwoDifferentItems) {
    auto a = itemsOfKind("0"), b = itemsOfKind("1");
    struct Case {
        const char* what;
        std::vector<Item> held;
        bool help;
    };
    // With two different items held, one free slot cannot complete a triple. A full bar still
    // answers true, even when its items differ.
    for (const Case& c : {Case{"empty", {}, true}, Case{"one", {a[0]}, true}, Case{"two equal", {a[0], a[1]}, true},
                          Case{"two different", {a[0], b[0]}, false}, Case{"full", {a[0], a[1], b[0]}, true}}) {
        place(c.held);
        EXPECT_EQ(bar().checkIsHelp(), c.help) << c.what;
        auto held = bar().getSelect();
        ASSERT_EQ(held.size(), c.held.size()) << c.what;
        for (size_t k = 0; k < held.size(); ++k) EXPECT_EQ(held[k], c.held[k]) << c.what;
        // Empties the bar without the fail sound, which the count after the loop confirms.
        bar().clearSelect();
        EXPECT_EQ(bar().check(), 0) << c.what;
        // The cases reuse the same items, so a flight's time passes before they are placed again.
        engine().runFrames(frames(constVal().flySpeed) + 2);
    }
    EXPECT_EQ(sounds("Merge-Fail"), 0);
}

TEST_F(MatchThreeBarTest, SlotsAreTakenFrontToBackAndADestroyedItemCountsAsNone) {
    ASSERT_EQ(bar().grids.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(&bar().grids[k]->object(), bar().transform().child(k).get());
    auto a = itemsOfKind("0");
    auto g = bar().getGrid();
    EXPECT_EQ(g, bar().grids[0]);
    // add() sets no lock here, yet the slot is taken: holding an item is enough.
    g->add(a[0]->objectRef());
    EXPECT_EQ(bar().getGrid(), bar().grids[1]);
    EXPECT_EQ(bar().check(), 1);
    EXPECT_EQ(g->tag(), a[0]->object().tag());
    // A lock alone reserves the slot without filling it.
    bar().grids[1]->isLock = true;
    EXPECT_EQ(bar().getGrid(), bar().grids[2]);
    EXPECT_EQ(bar().check(), 1);
    bar().grids[1]->isLock = false;
    // Nothing clears the slot by hand; its reference goes empty with the object, and the search
    // for a free slot starts from the front again.
    eng::destroy(a[0]->objectRef());
    EXPECT_TRUE(g->isEmpty());
    EXPECT_EQ(bar().check(), 0);
    EXPECT_EQ(bar().getGrid(), bar().grids[0]);
}
