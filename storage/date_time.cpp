// Local date-times in ticks.
#include "storage/date_time.h"

#include <ctime>

namespace {
// Days from 1 January of year 1 to 1 January 1970.
constexpr int64_t kDaysToUnixEpoch = 719'162;
}  // namespace

DateTime DateTime::fromLocal(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                  std::chrono::day{static_cast<unsigned>(day)}};
    int64_t days = date.time_since_epoch().count() + kDaysToUnixEpoch;
    int64_t seconds = days * 86'400 + hour * 3'600 + minute * 60 + second;
    return {seconds * kTicksPerSecond};
}

DateTime DateTime::localNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Sub-second part of the clock, kept so that successive readings differ.
    auto fraction = duration_cast<TimeSpan>(now.time_since_epoch()) % seconds(1);
    if (fraction.count() < 0) fraction += seconds(1);
    return fromLocal(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec) +
           fraction;
}
