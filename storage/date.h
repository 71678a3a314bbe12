// The login-day tracker: records each login, measures the time away, spots a new calendar day and re-checks
// periodically.
// Kept for a scene that places the tracker; no toy does yet, so its tests are its only callers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/engine_local.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "storage/date_time.h"
#include "storage/init.h"
#include "storage/json_member.h"

// The stored record, in ticks of 100 ns from 1 January of year 1 (local time).
struct LoginData {
    int64_t lastLogin = 0;
    int64_t login = 0;
    int64_t offline = 0;
    friend bool operator==(const LoginData&, const LoginData&) = default;
};

void to_json(storage::Json& j, const LoginData& d);
void from_json(const storage::Json& j, LoginData& d);

using DateDelegate = std::function<void(TimeSpan)>;
using TimeDelegate = std::function<void(float)>;

// Kept in the file for the key "date_". Nothing of the game calls Init(); a scene that carries
// the tracker decides who does.
class Date : public eng::Component, public IInit {
public:
    // The tracker created last.
    static inline eng::EngineLocal<Date, eng::Ref<Date>> instance;

    // Scene data: one-second ticks left before the next periodic update.
    float updateTime = 1800;
    // The moment of the previous record (of this login on the very first one).
    DateTime last;

    eng::Event<TimeSpan> loginEvent;
    eng::Event<TimeSpan> newDayEvent;
    eng::Event<TimeSpan> updateEvent;
    eng::Event<float> timeUpdateEvent;

    std::string key() const { return "date_"; }

    // The login: refresh the record, raise loginEvent, log "离线时间: <seconds>", raise newDayEvent
    // on a new calendar day, save.
    void init() override;
    // Refresh the record, raise updateEvent, save.
    void updateDay();
    // True when `last` and now fall on the same local calendar day.
    bool isSameDay() const;

    // The clock all trackers read; an empty function restores the machine's local clock.
    static void setNow(std::function<DateTime()> now);
    static DateTime now();

    // The current record (for inspection).
    const LoginData& data() const { return data_; }

protected:
    void awake() override;
    void update() override;

private:
    void refresh();
    void save();

    float maxUpdateTime = 1800;
    float cur = 0;
    float dur = 1;
    LoginData data_;
};
