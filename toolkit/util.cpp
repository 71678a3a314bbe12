// The shared helpers: random numbers, weighted choice, formatters, centres, Bézier points.
#include "toolkit/util.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/core/scene_object.h"

namespace {

// Draws random numbers, chooses by weight and turns numbers, times and points into texts or
// positions. Random draws here all end in getRandomInt(), which takes the running engine's
// generator or, without an engine, the private fallback; the weighted choice reaches it through
// drawUpTo(). formatTime() and getNumberText() build on defaultText(), while secondsToMinute()
// goes through saturating integers. The fallback generator is the only state kept between calls.
const std::array<const char*, 6> kSuffixes{" ", "K", "M", "B", "T", "Q"};

// Used only while no engine runs (tools, static start-up); seeded from the clock like the
// engine-less original, created on first use and kept for the whole run.
std::mt19937& fallbackGenerator() {
    static std::mt19937 gen(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return gen;
}

// Truncation towards zero that saturates instead of overflowing; NaN gives 0.
template <class F>
int toIntTruncated(F v) {
    if (std::isnan(v)) return 0;
    // As a float the largest int rounds up to 2^31, which an int cannot hold, so equality has to
    // saturate too.
    if (v >= static_cast<F>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<F>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::string twoDigits(int v) { return (v <= 9 ? "0" : "") + std::to_string(v); }

std::string lastTwo(const std::string& s) { return s.size() <= 2 ? s : s.substr(s.size() - 2); }

// A uniform whole number in [1, total] for totals beyond the int range, from 30-bit draws.
int64_t drawUpTo(int64_t total) {
    // The test is strict because total + 1 must still fit an int as the excluded upper bound.
    if (total < std::numeric_limits<int>::max()) return Util::getRandomInt(1, static_cast<int>(total) + 1);
    constexpr uint64_t span = uint64_t{1} << 60;
    // The largest multiple of total within the span. Draws at or above it are repeated, as they
    // would favour the low remainders: with a span of 10 and a total of 4, the limit is 8, and 8
    // and 9 are drawn again.
    const uint64_t limit = span - span % static_cast<uint64_t>(total);
    for (;;) {
        uint64_t v = (static_cast<uint64_t>(Util::getRandomInt(0, 1 << 30)) << 30) |
                     static_cast<uint64_t>(Util::getRandomInt(0, 1 << 30));
        if (v < limit) return static_cast<int64_t>(v % static_cast<uint64_t>(total)) + 1;
    }
}

}  // namespace

int Util::getRandomInt(int min, int max) {
    if (max < min) throw std::out_of_range("'min' cannot be greater than 'max'.");
    if (max == min) return min;
    if (eng::Engine* e = eng::Engine::current()) return e->random().range(min, max);
    // This distribution includes both ends, hence max - 1; the checks above guarantee that min is
    // not beyond it.
    return std::uniform_int_distribution<int>(min, max - 1)(fallbackGenerator());
}

IWeightItem& Util::randomSingleByWeight(const std::vector<IWeightItem*>& weightItems) {
    std::vector<IWeightItem*> candidates;
    // Summed in 64 bits, since a few large int weights would overflow an int.
    int64_t total = 0;
    for (IWeightItem* item : weightItems) {
        if (!item) throw eng::NullReferenceError();
        if (item->weight <= 0) continue;
        candidates.push_back(item);
        total += item->weight;
    }
    if (candidates.empty()) throw std::out_of_range("No item with a positive weight to choose from.");
    // Weights 2, 0 and 3 leave two candidates and a total of 5: r = 1 or 2 picks the first, 3 to 5
    // the second.
    const int64_t r = drawUpTo(total);
    int64_t sum = 0;
    for (IWeightItem* item : candidates) {
        sum += item->weight;
        if (sum >= r) return *item;
    }
    // Not reached in practice, as r is at most total, which is the sum after the last candidate.
    return *candidates.back();
}

std::string Util::secondsToMinute(float time) {
    // 125.7 s leaves 5.7, cut to 5, and two whole minutes: "02:05".
    int s = toIntTruncated(std::fmod(time, 60.0f));
    int m = toIntTruncated(time / 60.0f);
    return twoDigits(m) + ":" + twoDigits(s);
}

std::string Util::formatTime(double time) {
    double h = std::floor(time / 3600);
    // The hours are taken off before the minutes are counted: 3725 s is 1 h, then 125 s, giving
    // "01:02:05".
    time -= h * 3600;
    double m = std::floor(time / 60);
    double s = time - m * 60;
    return lastTwo("0" + defaultText(h)) + ":" + lastTwo("0" + defaultText(m)) + ":" + lastTwo("0" + defaultText(s));
}

std::string Util::defaultText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    return buf;
}

std::string Util::getNumberText(double num) {
    // The digits of the whole part are counted in full, also past 15 digits where the default
    // text would switch to exponent notation; so 10^15 and more reach the last suffix.
    const double whole = std::floor(num);
    std::string digits;
    if (!std::isfinite(whole) || whole == 0) {
        digits = defaultText(whole);
    } else {
        // Room for the largest double, which has 309 digits, with its sign and terminator.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", whole);
        digits = buf;
    }
    // One step per three digits beyond the first: 999 gives 0 and 1234 gives 1, the "K".
    size_t c = (digits.size() - 1) / 3;
    // Past the last suffix the number itself grows instead: 10^18 becomes "1000Q".
    if (c >= kSuffixes.size()) c = kSuffixes.size() - 1;
    return defaultText(num / std::pow(10.0, 3.0 * static_cast<double>(c))) + kSuffixes[c];
}

eng::Vec3 Util::centerPosition(const std::vector<eng::Vec3>& positions) {
    eng::Vec3 sum{0, 0, 0};
    for (const auto& p : positions) sum += p;
    return sum / static_cast<float>(positions.size());
}

eng::Vec3 Util::centerPosition(const std::vector<eng::Ref<eng::SceneObject>>& positions) {
    eng::Vec3 sum{0, 0, 0};
    for (const auto& o : positions) sum += o->transform().position();
    return sum / static_cast<float>(positions.size());
}

eng::Vec3 Util::bezier2(const eng::Vec3& startPos, const eng::Vec3& controlPos, const eng::Vec3& endPos, float t) {
    float u = 1 - t;
    return u * u * startPos + 2 * t * u * controlPos + t * t * endPos;
}

std::vector<eng::Vec3> Util::bezier2Path(const eng::Vec3& startPos, const eng::Vec3& controlPos,
                                         const eng::Vec3& endPos, int _pointCount) {
    // Checked before the cast below, which would turn a negative count into a huge size.
    if (_pointCount < 0) throw std::length_error("Bezier2Path: the point count cannot be negative.");
    std::vector<eng::Vec3> points;
    points.reserve(static_cast<size_t>(_pointCount));
    // Four points lie at t = 0.25, 0.5, 0.75 and 1; a count of zero returns an empty list.
    for (int k = 1; k <= _pointCount; ++k)
        points.push_back(
            bezier2(startPos, controlPos, endPos, static_cast<float>(k) / static_cast<float>(_pointCount)));
    return points;
}
