// The tray keeps every item: dropped levels of the game's own sizes and of 150 items, over many
// seeds, never lose an item over a wall or below the floor, and items sent back by failed
// triples land inside again.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/collider.h"

#include "engine/physics/rigidbody.h"
#include "match_three_fixture.h"

namespace {

// The tray's inner faces and the floor's top, with the room an item's centre may need.
constexpr float kLeft = -3.2f, kRight = 3.2f, kFront = -1.1f, kBack = 7.7f;
constexpr float kBelowFloor = -0.05f;

struct Drop {
    int triples;  // 0: the scene's own count
    uint32_t seed;
};

std::string describe(const eng::SceneObject& o) {
    eng::Vec3 p = o.transform().position();
    return o.name() + " at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z);
}

}  // namespace

class MatchThreeTrayTest : public MatchThreeTest, public ::testing::WithParamInterface<Drop> {
protected:
    // An item the physics moves (not one flying, in a slot or highlighted) lies inside the tray.
    void expectAllInTray(const std::string& when) {
        for (auto& item : items()) {
            auto body = item->object().getComponent<eng::Rigidbody>();
            if (!body || body->isKinematic()) continue;
            eng::Vec3 p = item->transform().position();
            bool inside = p.x > kLeft && p.x < kRight && p.z > kFront && p.z < kBack && p.y > kBelowFloor;
            ASSERT_TRUE(inside) << describe(item->object()) << " " << when;
        }
    }
};

TEST_P(MatchThreeTrayTest, EveryItemDropsRestsAndComesBackInsideTheTray) {
    const Drop drop = GetParam();
    engine_->random().seed(drop.seed);
    int triples = drop.triples;
    load([triples](ThreeDestroyControl& c) {
        if (triples > 0) c.rangeCount = {float(triples), float(triples)};
    });
    // Every frame from the first drop until the pile has had time to settle.
    for (int f = 0; f < 100 && (Queue::QueueLoad::instance()->pending() > 0 || items().empty()); ++f) engine_->step();
    for (int f = 0; f < 600; ++f) {
        engine_->step();
        expectAllInTray("while the level drops, frame " + std::to_string(f));
    }

    // Failed triples fly back and fall on the pile again.
    for (int round = 0; round < 4; ++round) {
        std::vector<Item> picks;
        for (auto& i : items())
            if (pickable(i) && (picks.empty() || picks.back()->data.id != i->data.id)) picks.push_back(i);
        if (picks.size() < 3) break;
        for (int k = 0; k < 3; ++k) send(picks[size_t(k)]);
        engine_->runFrames(int(constVal().flySpeed * 60) * 3 + 120);
        expectAllInTray("after failed triple " + std::to_string(round));
    }
}

// The unseen guards close the tray on every side: each point just outside a wall, from the floor
// up to the lid, lies in a guard, and so does a point above and below every spot of the floor.
// Small heaps never reach most of them, so a missing guard shows here and not in a drop.
TEST_F(MatchThreeTest, TheTraysGuardsCloseItsFourSidesItsTopAndItsUnderside) {
    load();
    struct Box {
        eng::Vec3 lo, hi;
        bool contains(eng::Vec3 p) const { return glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi)); }
    };
    std::vector<Box> guards;
    for (auto& o : engine_->scene().objects()) {
        if (o->name() != "TrayGuard") continue;
        auto c = o->getComponent<eng::BoxCollider>();
        ASSERT_TRUE(c && c->ignoresRaycasts()) << "a guard never stands between a finger and an item";
        const eng::Vec3 centre = o->transform().position() + c->center();
        const eng::Vec3 half = c->size() * glm::abs(o->transform().lossyScale()) * 0.5f;
        guards.push_back({centre - half, centre + half});
    }
    auto guarded = [&](eng::Vec3 p) {
        return std::any_of(guards.begin(), guards.end(), [&](const Box& b) { return b.contains(p); });
    };
    // The lid's underside: the lowest guard bottom above the walls' reach over the tray's middle.
    float lid = std::numeric_limits<float>::infinity();
    const eng::Vec3 middle{(kLeft + kRight) / 2, 0, (kFront + kBack) / 2};
    for (const Box& b : guards)
        if (b.lo.y > 2.0f && b.lo.x < middle.x && b.hi.x > middle.x && b.lo.z < middle.z && b.hi.z > middle.z)
            lid = std::min(lid, b.lo.y);
    ASSERT_LT(lid, 100.0f) << "no lid over the tray";

    constexpr float kOut = 0.05f;  // just past an inner face
    constexpr int kSteps = 12;
    auto along = [](float a, float b, int i) { return a + (b - a) * (float(i) + 0.5f) / float(kSteps); };
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j) {
            const float y = along(0, lid, j);
            const float x = along(kLeft, kRight, i), z = along(kFront, kBack, i);
            EXPECT_TRUE(guarded({kLeft - kOut, y, z})) << "left side open at y " << y << ", z " << z;
            EXPECT_TRUE(guarded({kRight + kOut, y, z})) << "right side open at y " << y << ", z " << z;
            EXPECT_TRUE(guarded({x, y, kFront - kOut})) << "front open at x " << x << ", y " << y;
            EXPECT_TRUE(guarded({x, y, kBack + kOut})) << "back open at x " << x << ", y " << y;
            const float zz = along(kFront, kBack, j);
            EXPECT_TRUE(guarded({x, lid + kOut, zz})) << "top open at x " << x << ", z " << zz;
            EXPECT_TRUE(guarded({x, -0.5f - kOut, zz})) << "underside open at x " << x << ", z " << zz;
        }
}

// The scene's own level sizes over many seeds, and the 150 items of the benchmark.
INSTANTIATE_TEST_SUITE_P(Levels, MatchThreeTrayTest,
                         ::testing::Values(Drop{0, 1}, Drop{0, 2}, Drop{0, 3}, Drop{0, 4}, Drop{0, 5}, Drop{0, 6},
                                           Drop{0, 7}, Drop{0, 8}, Drop{0, 9}, Drop{0, 10}, Drop{4, 11}, Drop{4, 12},
                                           Drop{50, 1}, Drop{50, 2}, Drop{50, 3}, Drop{50, 4}),
                         [](const auto& info) {
                             const Drop& d = info.param;
                             return (d.triples ? std::to_string(d.triples * 3) + "Items" : std::string("Own")) +
                                    "Seed" + std::to_string(d.seed);
                         });
