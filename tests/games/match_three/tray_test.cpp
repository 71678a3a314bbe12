// The tray keeps every item: dropped levels of the game's own sizes and of 150 items, over many
// seeds, never lose an item over a wall or below the floor, and items sent back by failed
// triples land inside again.
#include <gtest/gtest.h>

#include <string>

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
