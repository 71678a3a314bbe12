// The login-day tracker.
#include "storage/date.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "storage/json_storage.h"

eng::Ref<Date> Date::Instance;

namespace {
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
    j = storage::Json{{"LastLogin", d.LastLogin}, {"Login", d.Login}, {"Offline", d.Offline}};
}

void from_json(const storage::Json& j, LoginData& d) {
    storage::requireObject(j, "LoginData");
    storage::readMember(j, "LastLogin", d.LastLogin);
    storage::readMember(j, "Login", d.Login);
    storage::readMember(j, "Offline", d.Offline);
}

void Date::SetNow(std::function<DateTime()> now) { nowSource() = std::move(now); }

DateTime Date::Now() { return nowSource() ? nowSource()() : DateTime::LocalNow(); }

void Date::awake() {
    Instance = self<Date>();
    MaxUpdateTime = UpdateTime;
}

void Date::refresh() {
    data = LoginData{};
    auto stored = storage::JsonStorage::Load<LoginData>(key(), "/");
    DateTime now = Now();
    // A stored moment outside the calendar cannot be measured from: it counts as no record.
    if (stored && (stored->Login <= 0 || stored->Login > DateTime::MaxTicks)) {
        eng::Log::warning("Ignored the stored login " + std::to_string(stored->Login) + ": not a moment of the calendar");
        stored.reset();
    }
    if (stored) {
        data.LastLogin = stored->Login;
        data.Login = now.Ticks;
        last = DateTime{data.LastLogin};
        data.Offline = data.Login - data.LastLogin;
    } else {
        data.Login = now.Ticks;
        last = now;
    }
}

void Date::save() { storage::JsonStorage::Save("date_", data, "/"); }

void Date::Init() {
    refresh();
    TimeSpan offline(data.Offline);
    LoginEvent.raise(offline);
    eng::Log::info("离线时间: " + decimalText(DateTime::TotalSeconds(offline)));
    if (!IsSameDay()) NewDayEvent.raise(offline);
    save();
}

void Date::UpdateDay() {
    refresh();
    UpdateEvent.raise(TimeSpan(data.Offline));
    save();
}

bool Date::IsSameDay() const { return last.DayNumber() == Now().DayNumber(); }

void Date::update() {
    cur += eng::Time::deltaTime();
    if (cur < dur) return;
    // The part beyond one tick is dropped on purpose: ticks are never shorter than a second.
    cur = 0;
    UpdateTime -= 1;
    TimeUpdateEvent.raise(UpdateTime);
    if (UpdateTime <= 0) {
        UpdateTime = MaxUpdateTime;
        UpdateDay();
    }
}
