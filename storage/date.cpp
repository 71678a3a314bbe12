// The login-day tracker.
#include "storage/date.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "storage/json_storage.h"


namespace {
// Tracks logins by comparing the clock with the record stored last time. Both init() and
// updateDay() call refresh() to load that record and measure the time since, then raise their
// events and save the new moment. update() gathers frame time into ticks and calls updateDay()
// whenever the countdown ends. The clock is one replaceable function shared by all trackers.
std::function<DateTime()>& nowSource() {
    static std::function<DateTime()> now;
    return now;
}

// The plain decimal form: at most 15 significant digits, no trailing zeros.
std::string decimalText(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}
}  // namespace

void to_json(storage::Json& j, const LoginData& d) {
    j = storage::Json{{"LastLogin", d.lastLogin}, {"Login", d.login}, {"Offline", d.offline}};
}

void from_json(const storage::Json& j, LoginData& d) {
    storage::requireObject(j, "LoginData");
    storage::readMember(j, "LastLogin", d.lastLogin);
    storage::readMember(j, "Login", d.login);
    storage::readMember(j, "Offline", d.offline);
}

void Date::setNow(std::function<DateTime()> now) { nowSource() = std::move(now); }

DateTime Date::now() { return nowSource() ? nowSource()() : DateTime::localNow(); }

void Date::awake() {
    instance = self<Date>();
    // Remembers the full countdown, because update() counts updateTime itself down and needs the
    // value to start over.
    maxUpdateTime = updateTime;
}

void Date::refresh() {
    data_ = LoginData{};
    auto stored = storage::JsonStorage::load<LoginData>(key(), "/");
    // One reading serves the whole record, so login and offline agree.
    const DateTime moment = now();
    // A stored moment outside the calendar cannot be measured from: it counts as no record.
    if (stored && (stored->login <= 0 || stored->login > DateTime::kMaxTicks)) {
        eng::Log::warning("Ignored the stored login " + std::to_string(stored->login) + ": not a moment of the calendar");
        stored.reset();
    }
    if (stored) {
        data_.lastLogin = stored->login;
        data_.login = moment.ticks;
        last = DateTime{data_.lastLogin};
        // A stored login of 1,000,000,000 ticks and a present moment of 1,600,000,000 give
        // 600,000,000, which is 60 seconds.
        data_.offline = data_.login - data_.lastLogin;
    } else {
        data_.login = moment.ticks;
        last = moment;
    }
}

void Date::save() { storage::JsonStorage::save("date_", data_, "/"); }

void Date::init() {
    // Has to come before save(), which overwrites the stored login that the time away is measured
    // from.
    refresh();
    TimeSpan offline(data_.offline);
    loginEvent.raise(offline);
    eng::Log::info("离线时间: " + decimalText(DateTime::totalSeconds(offline)));
    if (!isSameDay()) newDayEvent.raise(offline);
    save();
}

void Date::updateDay() {
    refresh();
    updateEvent.raise(TimeSpan(data_.offline));
    save();
}

bool Date::isSameDay() const { return last.dayNumber() == now().dayNumber(); }

void Date::update() {
    cur += eng::Time::deltaTime();
    if (cur < dur) return;
    // The part beyond one tick is dropped on purpose: ticks are never shorter than a second.
    cur = 0;
    updateTime -= 1;
    // Raised before the countdown restarts, so listeners do see the final 0: from 1800 they get
    // 1799 first.
    timeUpdateEvent.raise(updateTime);
    if (updateTime <= 0) {
        updateTime = maxUpdateTime;
        updateDay();
    }
}
