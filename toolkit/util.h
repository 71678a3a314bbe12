// Small shared helpers: the game's random numbers, weighted choice, text formatters, centres,
// quadratic Bézier points and sorts by key.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class SceneObject;
}

// Anything that can be drawn by weight.
class IWeightItem {
public:
    virtual ~IWeightItem() = default;
    int weight = 0;
};

// The sort key of one element.
template <class T>
using Sort = std::function<int(const T&)>;

class Util {
public:
    // A whole number in [min, max): the upper bound is excluded; min when they are equal.
    // Every caller shares one generator (the running engine's, so headless runs repeat).
    // Throws std::out_of_range when max < min.
    static int getRandomInt(int min, int max);

    // One item, each with probability weight / total of the items with a positive weight.
    // Throws std::out_of_range when no item has a positive weight, eng::NullReferenceError for a null item.
    static IWeightItem& randomSingleByWeight(const std::vector<IWeightItem*>& weightItems);

    // "mm:ss" from seconds; the minutes are not limited to two digits (6000 s gives "100:00").
    static std::string secondsToMinute(float time);
    // "hh:mm:ss" from seconds; each field keeps only its last two characters.
    static std::string formatTime(double time);
    // The number scaled by thousands with a suffix: " ", "K", "M", "B", "T", "Q" (1234 gives "1.234K").
    static std::string getNumberText(double num);

    // The component-wise mean; an empty list gives NaN components.
    static eng::Vec3 centerPosition(const std::vector<eng::Vec3>& positions);
    // The mean of the objects' world positions. Throws eng::NullReferenceError for a destroyed object.
    static eng::Vec3 centerPosition(const std::vector<eng::Ref<eng::SceneObject>>& positions);

    // (1 - t)^2 start + 2t(1 - t) control + t^2 end; t is not clamped.
    static eng::Vec3 bezier2(const eng::Vec3& startPos, const eng::Vec3& controlPos, const eng::Vec3& endPos, float t);
    // The points at t = k / _pointCount for k = 1.._pointCount: the start is left out, the last is
    // endPos. Throws std::length_error for a negative count.
    static std::vector<eng::Vec3> bezier2Path(const eng::Vec3& startPos, const eng::Vec3& controlPos,
                                              const eng::Vec3& endPos, int _pointCount);

    // Sorts by outA(a) - outB(b) (ascending when both are the same key function).
    template <class T>
    static void upSort(std::vector<T>& arr, const Sort<T>& outA, const Sort<T>& outB) {
        sortByKeys(arr, outA, outB, false);
    }
    // Sorts by outA(b) - outB(a) (descending when both are the same key function).
    template <class T>
    static void downSort(std::vector<T>& arr, const Sort<T>& outA, const Sort<T>& outB) {
        sortByKeys(arr, outA, outB, true);
    }

    // The plain decimal text of a number: at most 15 significant digits, no trailing zeros.
    static std::string defaultText(double value);

private:
    // Each key is read once per element, so the comparison stays consistent even when the key
    // functions are not, and differences are taken in 64 bits so they cannot overflow.
    template <class T>
    static void sortByKeys(std::vector<T>& arr, const Sort<T>& outA, const Sort<T>& outB, bool descending) {
        const size_t n = arr.size();
        std::vector<int64_t> a(n), b(n);
        for (size_t i = 0; i < n; ++i) {
            a[i] = outA(arr[i]);
            b[i] = outB(arr[i]);
        }
        std::vector<size_t> order(n);
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t x, size_t y) { return descending ? a[y] - b[x] < 0 : a[x] - b[y] < 0; });
        std::vector<T> sorted;
        sorted.reserve(n);
        for (size_t i : order) sorted.push_back(std::move(arr[i]));
        arr = std::move(sorted);
    }
};
