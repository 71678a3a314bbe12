// Several fingers on the squeeze ball at once, and the last stretch of a flick.
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "squeeze_ball_fixture.h"

using Type = eng::PointerEvent::Type;

namespace {

class ManyFingersTest : public SqueezeBallTest {
protected:
    using Row = std::vector<eng::Ref<eng::SceneObject>>;

    // Two rows of the front with a row between them, so that a finger on one never touches the other.
    std::pair<Row, Row> twoApartRows() {
        auto all = rows();
        auto longest = all.begin();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it->second.size() > longest->second.size()) longest = it;
        auto other = longest;
        for (int k = 0; k < 2 && std::next(other) != all.end(); ++k) ++other;
        return {longest->second, other->second};
    }
    // From left of a row to right of it.
    std::pair<eng::Vec2, eng::Vec2> ends(const Row& row) {
        eng::Vec2 l = screenOf(row.front()), r = screenOf(row.back());
        return {{l.x - 60, l.y}, {r.x + 60, r.y}};
    }
    static std::vector<std::string> names(const Row& a, const Row& b = {}) {
        std::vector<std::string> out;
        for (auto& x : a) out.push_back(x->name());
        for (auto& x : b) out.push_back(x->name());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ManyFingersTest, TwoFingersSlidingOverTwoRowsAtOncePressEveryBubbleOfBothOnce) {
    auto [a, b] = twoApartRows();
    ASSERT_GE(a.size(), 3u);
    ASSERT_GE(b.size(), 3u);
    auto [a0, a1] = ends(a);
    auto [b0, b1] = ends(b);

    // Both fingers in every frame, over and back again: a bubble counts once, whichever finger.
    queue(Type::Down, a0, 0);
    queue(Type::Down, b0, 1);
    engine().step();
    const int steps = 8;
    for (int back = 0; back < 2; ++back)
        for (int k = 1; k <= steps; ++k) {
            float t = float(k) / float(steps);
            if (back) t = 1 - t;
            queue(Type::Move, a0 + (a1 - a0) * t, 0);
            queue(Type::Move, b0 + (b1 - b0) * t, 1);
            engine().step();
        }
    queue(Type::Up, a0, 0);
    queue(Type::Up, b0, 1);
    engine().step();

    EXPECT_EQ(pressedNames(), names(a, b));
    EXPECT_EQ(control().currSphereCount, int(a.size() + b.size()));
    // Each pop sounds, two in a frame as well; the phone is asked once a frame.
    EXPECT_EQ(sounds("Pop"), int(a.size() + b.size()));
    std::set<int> popFrames;
    for (const auto& n : journal().ofKind("sound")) popFrames.insert(n.frame);
    EXPECT_EQ(vibrations().size(), popFrames.size());
}

TEST_F(ManyFingersTest, TheSecondFingerGoesOnPressingAfterTheFirstLifts) {
    auto [a, b] = twoApartRows();
    auto [a0, a1] = ends(a);
    auto [b0, b1] = ends(b);
    // The first finger lifts after its first bubble; the second slides on alone, from its own
    // point: a sweep from the first finger's point would cross the rows between.
    press(a0);
    queue(Type::Down, b0, 1);
    moveTo(screenOf(a.front()));
    queue(Type::Move, b0 + (b1 - b0) * 0.25f, 1);
    release(screenOf(a.front()));
    for (float t : {0.5f, 0.75f, 1.0f}) {
        queue(Type::Move, b0 + (b1 - b0) * t, 1);
        engine().step();
    }
    queue(Type::Up, b1, 1);
    engine().step();
    EXPECT_EQ(pressedNames(), names(b, {a.front()}));

    // And a later first finger is a press of its own, with the second lifted or not.
    queue(Type::Down, b1, 1);
    tap(screenOf(a.back()));
    queue(Type::Up, b1, 1);
    engine().step();
    EXPECT_EQ(sphereType(a.back()), 1);
    EXPECT_EQ(control().currSphereCount, int(b.size()) + 2);
}

TEST_F(ManyFingersTest, AFlickPressesTheBubblesBetweenItsLastSampleAndTheReleasePoint) {
    auto [row, unused] = twoApartRows();
    auto [left, right] = ends(row);
    // One sample just past the first bubble, then lifted beyond the last: the rest of the row lies
    // on the stretch after the last sample.
    press(left);
    moveTo(screenOf(row.front()) + eng::Vec2(5, 0));
    release(right);
    EXPECT_EQ(pressedNames(), names(row));
}

}  // namespace
