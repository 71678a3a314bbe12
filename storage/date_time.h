// Local date-times as 100-nanosecond ticks counted from 1 January of year 1, and spans of such ticks.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <ratio>

using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // The last tick of 31 December 9999: the range stored moments must keep to.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    int64_t Ticks = 0;

    // A local wall-clock moment. Month and day are 1-based.
    static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // The machine's clock in local time.
    static DateTime LocalNow();

    // Whole days since 1 January of year 1: equal for moments on the same calendar day.
    int64_t DayNumber() const { return Ticks / TicksPerDay; }
    // Total seconds of a span, with its fraction.
    static double TotalSeconds(TimeSpan span) { return static_cast<double>(span.count()) / TicksPerSecond; }

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
    friend DateTime operator+(DateTime d, TimeSpan s) { return {d.Ticks + s.count()}; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.Ticks - b.Ticks); }
};
