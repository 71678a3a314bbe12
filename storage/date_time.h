// Local date-times as 100-nanosecond ticks counted from 1 January of year 1, and spans of such ticks.
// Kept for the login-day tracker, its only user.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <ratio>

using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // The last tick of 31 December 9999: the range stored moments must keep to.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;

    // A local wall-clock moment. Month and day are 1-based.
    static DateTime fromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // The machine's clock in local time.
    static DateTime localNow();

    // Whole days since 1 January of year 1: equal for moments on the same calendar day.
    int64_t dayNumber() const { return ticks / kTicksPerDay; }
    // Total seconds of a span, with its fraction.
    static double totalSeconds(TimeSpan span) { return static_cast<double>(span.count()) / kTicksPerSecond; }

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
    friend DateTime operator+(DateTime d, TimeSpan s) { return {d.ticks + s.count()}; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks - b.ticks); }
};
