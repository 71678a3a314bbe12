// Random numbers, weighted choice, formatters, centres, Bézier points and sorts by key.
#include "toolkit/util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {

// Calls the static Util helpers directly and compares the results with worked values, mostly from
// tables. The random draws are judged by bounds, by repeatability under a seed and by frequencies
// wide enough to hold for any seed in practice. The weighted choice returns a reference to one of
// the items passed in, so those tests identify the winner by its address. Item exists just to give
// such an entry its weight.
struct Item : IWeightItem {
    // Set in the body because an inherited member cannot appear in the initializer list.
    explicit Item(int w) { weight = w; }
};

TEST(UtilRandom, BoundsAreHalfOpenAndShared) {
    eng::Engine engine;
    // Equal bounds make an empty range, yet the bound itself comes back; only a lower bound above
    // the upper one throws.
    EXPECT_EQ(Util::getRandomInt(3, 3), 3);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Util::getRandomInt(0, 1), 0);
    std::map<int, int> seen;
    // Five values are possible, -2 to 2. With 2000 draws the chance of missing one is negligible.
    for (int i = 0; i < 2000; ++i) ++seen[Util::getRandomInt(-2, 3)];
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.begin()->first, -2);
    EXPECT_EQ(seen.rbegin()->first, 2);
    EXPECT_THROW(Util::getRandomInt(5, 4), std::out_of_range);

    // The draws come from the engine's seeded generator, so a run repeats.
    std::vector<int> a, b;
    engine.random().seed(42);
    for (int i = 0; i < 20; ++i) a.push_back(Util::getRandomInt(0, 1000));
    engine.random().seed(42);
    for (int i = 0; i < 20; ++i) b.push_back(Util::getRandomInt(0, 1000));
    EXPECT_EQ(a, b);
}

TEST(UtilRandom, WorksWithoutAnEngine) {
    // An engine left over from another test would supply the numbers and defeat the purpose here.
    ASSERT_EQ(eng::Engine::current(), nullptr);
    for (int i = 0; i < 100; ++i) {
        int v = Util::getRandomInt(10, 13);
        EXPECT_GE(v, 10);
        EXPECT_LT(v, 13);
    }
}

TEST(UtilWeight, SkipsNonPositiveWeights) {
    eng::Engine engine;
    Item a(0), b(2), c(-1);
    // The weights 0 and -1 are left out of the total, which is 2 and not 1, so each draw lands on
    // b.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(&Util::randomSingleByWeight({&a, &b, &c}), &b);
}

TEST(UtilWeight, ChoosesInProportionToWeight) {
    eng::Engine engine;
    Item a(1), b(1), c(1), d(3);
    std::map<const IWeightItem*, int> hits;
    const int n = 12000;
    for (int i = 0; i < n; ++i) ++hits[&Util::randomSingleByWeight({&a, &b, &c, &d})];
    // Expected 2000, 2000, 2000, 6000; the bounds are many standard deviations wide.
    for (const Item* x : {&a, &b, &c}) EXPECT_NEAR(hits[x], 2000, 250);
    // The standard deviation is sqrt(12000 * 0.5 * 0.5), about 55, so 300 is more than five of
    // them.
    EXPECT_NEAR(hits[&d], 6000, 300);

    Item e(1), f(1);
    int first = 0;
    // The comparison adds 1 when e wins. With a total of just 2, a draw off by one would shift
    // half of the results.
    for (int i = 0; i < 4000; ++i) first += &Util::randomSingleByWeight({&e, &f}) == &e;
    EXPECT_NEAR(first, 2000, 200);
}

TEST(UtilWeight, HugeTotalsDoNotOverflow) {
    eng::Engine engine;
    // Three such weights add up to 6442450941, beyond 32 bits, so the total needs a wider type.
    const int big = std::numeric_limits<int>::max();
    Item a(big), b(big), c(big), tiny(1);
    std::map<const IWeightItem*, int> hits;
    for (int i = 0; i < 3000; ++i) ++hits[&Util::randomSingleByWeight({&a, &b, &c, &tiny})];
    for (const Item* x : {&a, &b, &c}) EXPECT_NEAR(hits[x], 1000, 150);
    // The chance of tiny is about one in 6.4 billion per draw; reading a missing key yields 0.
    EXPECT_LE(hits[&tiny], 1);
}

TEST(UtilWeight, FailsWithoutACandidate) {
    eng::Engine engine;
    Item zero(0), negative(-3);
    EXPECT_THROW(Util::randomSingleByWeight({}), std::out_of_range);
    EXPECT_THROW(Util::randomSingleByWeight({&zero, &negative}), std::out_of_range);
    // A null entry is an error of its own kind, not a candidate to skip.
    EXPECT_THROW(Util::randomSingleByWeight({&zero, nullptr}), eng::NullReferenceError);
}

TEST(UtilFormat, secondsToMinute) {
    struct Case {
        float time;
        const char* text;
    } cases[] = {
        {0, "00:00"},   {9.99f, "00:09"}, {59.9f, "00:59"}, {60, "01:00"},  {75.9f, "01:15"}, {599, "09:59"},
        {600, "10:00"}, {3599, "59:59"},  {6000, "100:00"}, {-5, "00:0-5"}, {-65, "0-1:0-5"},
    };
    // Fractions are cut, not rounded: 75.9 becomes 75, that is 1 and 15. A field below ten gets a
    // 0 in front, sign included, so -65 splits into -1 and -5 and reads 0-1:0-5. Minutes have no
    // upper limit.
    for (const auto& c : cases) EXPECT_EQ(Util::secondsToMinute(c.time), c.text) << c.time;
    // Values out of the integer range do not crash.
    EXPECT_FALSE(Util::secondsToMinute(1e30f).empty());
    // Not-a-number reads as zero.
    EXPECT_EQ(Util::secondsToMinute(NAN), "00:00");
}

TEST(UtilFormat, formatTime) {
    struct Case {
        double time;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {3725, "01:02:05"},
        {86399, "23:59:59"},
        {36000, "10:00:00"},
        // Only the last two characters of each field remain.
        {101 * 3600.0, "01:00:00"},
        {5.5, "00:00:.5"},
    };
    // 3725 is 1 * 3600 + 2 * 60 + 5. Cutting to two characters turns 101 hours into 01 and 5.5
    // seconds into .5, as the fraction is not removed beforehand.
    for (const auto& c : cases) EXPECT_EQ(Util::formatTime(c.time), c.text) << c.time;
}

TEST(UtilFormat, getNumberText) {
    struct Case {
        double num;
        const char* text;
    } cases[] = {
        {0, "0 "},
        {5, "5 "},
        {12.5, "12.5 "},
        {999, "999 "},
        {1000, "1K"},
        {1234, "1.234K"},
        {999999, "999.999K"},
        {1.5e6, "1.5M"},
        {2.5e9, "2.5B"},
        {7e12, "7T"},
        {-1234, "-1.234K"},
        // The minus sign counts as a digit.
        {-123, "-0.123K"},
        {-12, "-12 "},
        // A fraction is kept at full precision, the whole part decides the suffix.
        {1999.5, "1.9995K"},
        {0.25, "0.25 "},
        // 10^15 and beyond: every digit counts, so they reach "Q" and stay there.
        {999999999999999, "999.999999999999T"},
        {1e15, "1Q"},
        {2.5e16, "25Q"},
        {1e18, "1000Q"},
        {1e21, "1000000Q"},
        {-1e15, "-1Q"},
    };
    // The length of the whole part picks the suffix: up to 3 characters none but a trailing space,
    // 4 to 6 K, 7 to 9 M, 10 to 12 B, 13 to 15 T, longer Q. So -123 has four characters and
    // becomes -0.123K, while -12 has three and stays.
    for (const auto& c : cases) EXPECT_EQ(Util::getNumberText(c.num), c.text) << c.num;
}

TEST(UtilFormat, defaultText) {
    EXPECT_EQ(Util::defaultText(5), "5");
    EXPECT_EQ(Util::defaultText(1.5), "1.5");
    // The sum is 0.30000000000000004 as a double; fifteen significant digits hide the error.
    EXPECT_EQ(Util::defaultText(0.1 + 0.2), "0.3");
    EXPECT_EQ(Util::defaultText(-0.0), "0");
    EXPECT_EQ(Util::defaultText(123456789012345), "123456789012345");
    // Fifteen whole digits are still written out, sixteen switch to an exponent. At the small end
    // the switch falls between 0.0001 and 0.00001.
    EXPECT_EQ(Util::defaultText(1e15), "1E+15");
    EXPECT_EQ(Util::defaultText(0.0001), "0.0001");
    EXPECT_EQ(Util::defaultText(0.00001), "1E-05");
}

TEST(UtilGeometry, centerPosition) {
    using eng::Vec3;
    // The sum is (6, 6, -6), divided by three points.
    EXPECT_EQ(Util::centerPosition(std::vector<Vec3>{{0, 0, 0}, {2, 4, -6}, {4, 2, 0}}), Vec3(2, 2, -2));
    Vec3 empty = Util::centerPosition(std::vector<Vec3>{});
    // No points means zero divided by zero. NaN equals nothing, itself included, hence isnan.
    EXPECT_TRUE(std::isnan(empty.x) && std::isnan(empty.y) && std::isnan(empty.z));

    // Objects count by their world positions.
    eng::Engine engine;
    engine.registerScene("S", [] {});
    engine.loadSceneNow("S");
    auto parent = eng::SceneObject::create("P");
    parent->transform().setPosition({10, 0, 0});
    auto a = eng::SceneObject::create("A", parent);
    a->transform().setLocalPosition({2, 0, 0});
    auto b = eng::SceneObject::create("B");
    b->transform().setPosition({0, 6, 0});
    // A sits at (12, 0, 0) in the world, so the mean with (0, 6, 0) is (6, 3, 0); local positions
    // would give (1, 3, 0).
    EXPECT_EQ(Util::centerPosition(std::vector<eng::Ref<eng::SceneObject>>{a, b}), Vec3(6, 3, 0));
    EXPECT_THROW(Util::centerPosition(std::vector<eng::Ref<eng::SceneObject>>{a, {}}), eng::NullReferenceError);
}

TEST(UtilGeometry, Bezier) {
    using eng::Vec3;
    const Vec3 s{0, 0, 0}, c{1, 2, 0}, e{2, 0, 0};
    EXPECT_EQ(Util::bezier2(s, c, e, 0), s);
    EXPECT_EQ(Util::bezier2(s, c, e, 1), e);
    // The weights are (1-t)², 2t(1-t) and t². At 0.5 that is 0.5c + 0.25e = (1, 1, 0); at 2 it is
    // -4c + 4e = (4, -8, 0).
    EXPECT_EQ(Util::bezier2(s, c, e, 0.5f), Vec3(1, 1, 0));
    // Not clamped: t = 2 goes beyond the end.
    EXPECT_EQ(Util::bezier2(s, c, e, 2), Vec3(4, -8, 0));

    // Point i is taken at t = (i + 1) / 4, so the path leaves out the start and finishes exactly
    // on the end. A single step gives just the end.
    auto path = Util::bezier2Path(s, c, e, 4);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path[0], Util::bezier2(s, c, e, 0.25f));
    EXPECT_EQ(path[1], Vec3(1, 1, 0));
    EXPECT_EQ(path[3], e);
    EXPECT_EQ(Util::bezier2Path(s, c, e, 1), std::vector<Vec3>{e});
    EXPECT_TRUE(Util::bezier2Path(s, c, e, 0).empty());
    EXPECT_THROW(Util::bezier2Path(s, c, e, -1), std::length_error);
}

TEST(UtilSort, UpAndDownByKey) {
    struct Rec {
        int key;
        char tag;
    };
    Sort<Rec> key = [](const Rec& r) { return r.key; };
    std::vector<Rec> v{{3, 'a'}, {1, 'b'}, {2, 'c'}};
    // The sorts take two key functions; passing the same one twice is what yields a proper order.
    Util::upSort(v, key, key);
    EXPECT_EQ(std::string({v[0].tag, v[1].tag, v[2].tag}), "bca");
    Util::downSort(v, key, key);
    EXPECT_EQ(std::string({v[0].tag, v[1].tag, v[2].tag}), "acb");

    // Keys at the ends of the int range would overflow a 32-bit difference.
    std::vector<int> extremes{std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::min(), -1};
    Sort<int> id = [](const int& x) { return x; };
    Util::upSort(extremes, id, id);
    EXPECT_EQ(extremes, (std::vector<int>{std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()}));

    std::vector<int> empty;
    Util::upSort(empty, id, id);
    EXPECT_TRUE(empty.empty());
}

// std::sort would have undefined behaviour with such an order, so upSort cannot lean on a
// consistent comparison.
TEST(UtilSort, InconsistentKeysStayInBounds) {
    // Different key functions (and a key that changes on every read) make no proper order; the
    // sort must still keep every element and terminate.
    int calls = 0;
    Sort<int> a = [&](const int& x) { return x * 7 % 13 + (calls++ % 5); };
    Sort<int> b = [](const int& x) { return 100 - x; };
    std::vector<int> v;
    for (int i = 0; i < 300; ++i) v.push_back(i);
    Util::upSort(v, a, b);
    // The order after upSort means nothing here. Sorting again shows whether 0 to 299 are all
    // present exactly once.
    std::sort(v.begin(), v.end());
    for (int i = 0; i < 300; ++i) ASSERT_EQ(v[static_cast<size_t>(i)], i);
}

}  // namespace
