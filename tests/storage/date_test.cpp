// The login-day tracker: first login, new days, offline spans, the one-second ticks and the periodic update.
#include "storage/date.h"

#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "storage/json_storage.h"
#include "storage_fixture.h"

using namespace std::chrono_literals;

namespace {

// Runs the login-day tracker on a clock set by the test and checks its events, its log line and
// the record stored under date_. init compares the stored login with the current time and raises
// the login event, plus the new-day event when the calendar day differs. While frames run,
// updateTime drops by one per tick, and at zero the record is refreshed and the update event
// raised. Time has two sources: Date::setNow supplies the timestamps, the engine's frames supply
// the ticks.
class DateTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The function reads the member on each call, so a test moves the clock just by assigning
        // to now.
        Date::setNow([this] { return now; });
    }
    void TearDown() override {
        // The clock is static and its function captures this fixture, so it must be dropped before
        // the fixture is destroyed.
        Date::setNow({});
        StorageTest::TearDown();
    }

    // A tracker with its events recorded; `updateTime` is scene data set before creation.
    eng::Ref<Date> addTracker(float updateTime = 1800) {
        eng::Ref<Date> date;
        // The local is captured by reference, which works because loadSceneNow runs the function
        // before addTracker returns.
        engine().registerScene("Tracker", [&] {
            date = eng::SceneObject::create("Date")->addComponent<Date>();
            date->updateTime = updateTime;
        });
        engine().loadSceneNow("Tracker");
        // init is left to the caller, since a login raised before these subscriptions would not be
        // recorded.
        date->loginEvent.subscribe([this](TimeSpan s) { logins.push_back(s); });
        date->newDayEvent.subscribe([this](TimeSpan s) { newDays.push_back(s); });
        date->updateEvent.subscribe([this](TimeSpan s) { updates.push_back(s); });
        // The frame number is kept with the value to show on which frame each tick fell.
        date->timeUpdateEvent.subscribe([this](float t) { ticks.push_back({engine().time().frameCount, t}); });
        return date;
    }
    std::optional<LoginData> stored() { return storage::JsonStorage::load<LoginData>("date_"); }

    DateTime now = DateTime::fromLocal(2024, 3, 10, 9, 30, 0);
    // These lists carry over from one tracker to the next within a test, so they are cleared where
    // a second login is checked.
    std::vector<TimeSpan> logins, newDays, updates;
    std::vector<std::pair<int, float>> ticks;
};

TEST_F(DateTest, FirstLoginEverHasNoOfflineTimeAndIsNoNewDay) {
    eng::LogCapture log;
    auto date = addTracker();
    EXPECT_EQ(Date::instance, date);
    date->init();
    EXPECT_THAT(logins, ::testing::ElementsAre(TimeSpan(0)));
    EXPECT_TRUE(newDays.empty());
    EXPECT_EQ(date->last, now);
    EXPECT_EQ(exactLines(log, eng::LogLevel::Info, "离线时间: 0"), 1);
    // The members are the previous login, the current login and the time between them. Without a
    // previous login the first and last are 0.
    EXPECT_EQ(stored(), (LoginData{0, now.ticks, 0}));
    EXPECT_EQ(recordText("date_"), "{\"LastLogin\":0,\"Login\":" + std::to_string(now.ticks) + ",\"Offline\":0}\n");
}

TEST_F(DateTest, LoginOnTheNextDayRaisesBothEventsWithTheSameSpan) {
    addTracker()->init();
    DateTime first = now;
    restart();
    logins.clear();
    now = DateTime::fromLocal(2024, 3, 11, 8, 0, 0);
    eng::LogCapture log;
    auto date = addTracker();
    date->init();

    TimeSpan away = now - first;
    // From 9:30 to 8:00 the next morning is 22.5 hours, which is the 81000 seconds in the log
    // line.
    EXPECT_EQ(away, 22h + 30min);
    EXPECT_THAT(logins, ::testing::ElementsAre(away));
    EXPECT_THAT(newDays, ::testing::ElementsAre(away));
    // last holds the login before this one, while the record moves it to LastLogin and stores the
    // new time as Login.
    EXPECT_EQ(date->last, first);
    EXPECT_EQ(exactLines(log, eng::LogLevel::Info, "离线时间: 81000"), 1);
    EXPECT_EQ(stored(), (LoginData{first.ticks, now.ticks, away.count()}));
}

TEST_F(DateTest, NewDayFollowsTheCalendarNotTheTimeAway) {
    struct Case {
        const char* what;
        DateTime previous, next;
        bool newDay;
    };
    const Case cases[] = {
        {"same day, almost a day apart", DateTime::fromLocal(2024, 3, 10, 0, 0, 1),
         DateTime::fromLocal(2024, 3, 10, 23, 59, 59), false},
        {"same moment", DateTime::fromLocal(2024, 3, 10, 12, 0, 0), DateTime::fromLocal(2024, 3, 10, 12, 0, 0), false},
        {"two seconds across midnight", DateTime::fromLocal(2024, 3, 10, 23, 59, 59),
         DateTime::fromLocal(2024, 3, 11, 0, 0, 1), true},
        {"same date a month later", DateTime::fromLocal(2024, 2, 10, 9, 0, 0),
         DateTime::fromLocal(2024, 3, 10, 9, 0, 0), true},
        {"clock set back a day", DateTime::fromLocal(2024, 3, 11, 9, 0, 0), DateTime::fromLocal(2024, 3, 10, 9, 0, 0),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the middle member, the stored login, differs between the cases. init takes it as
        // the previous login.
        storage::JsonStorage::save("date_", LoginData{0, c.previous.ticks, 0});
        now = c.next;
        newDays.clear();
        logins.clear();
        auto date = addTracker();
        date->init();
        EXPECT_EQ(date->isSameDay(), !c.newDay);
        EXPECT_EQ(newDays.size(), c.newDay ? 1u : 0u);
        ASSERT_EQ(logins.size(), 1u);
        // The span is passed on with its sign: for the clock set back a day it is minus 24 hours.
        EXPECT_EQ(logins[0], c.next - c.previous);
    }
}

TEST_F(DateTest, OfflineSecondsAreLoggedWithTheirFraction) {
    storage::JsonStorage::save("date_", LoginData{0, now.ticks, 0});
    now = now + 1500ms;
    eng::LogCapture log;
    addTracker()->init();
    EXPECT_EQ(exactLines(log, eng::LogLevel::Info, "离线时间: 1.5"), 1);
}

TEST_F(DateTest, TicksComeOncePerWholeSecondAndDropTheRemainder) {
    // The frame length is set before restart so that the new engine runs with it.
    frameTime_ = 0.3f;
    restart();
    addTracker();
    // Three frames make 0.9 s and the fourth 1.2 s, which gives the tick. Carrying over the 0.2 s
    // would bring the second tick at frame 7 instead of 8. The ticks run although init was not
    // called.
    engine().runFrames(12);
    // 0.3 s frames: a tick at 1.2 s, then the count starts again from 0.
    EXPECT_THAT(ticks, ::testing::ElementsAre(std::pair{4, 1799.0f}, std::pair{8, 1798.0f}, std::pair{12, 1797.0f}));
    EXPECT_TRUE(updates.empty());
}

TEST_F(DateTest, After1800TicksTheRecordIsUpdatedOnceAndTheCountdownStartsAgain) {
    frameTime_ = 1.0f;
    restart();
    auto date = addTracker();
    date->init();
    DateTime login = now;
    // Ties the clock to engine time, so 1800 frames of one second also move the timestamps by 1800
    // seconds.
    Date::setNow([&] {
        return login + std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(engine().time().time));
    });

    engine().runFrames(1799);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(date->updateTime, 1.0f);
    engine().runFrames(1);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], 1800s);
    // The last tick reports 0 before the countdown is set back, which is why the listener saw 0
    // while updateTime already reads 1800.
    EXPECT_EQ(ticks.back().second, 0.0f);
    EXPECT_EQ(date->updateTime, 1800.0f);
    // The update shifts the record just as a login does: the old login becomes LastLogin.
    EXPECT_EQ(stored(), (LoginData{login.ticks, (login + 1800s).ticks, TimeSpan(1800s).count()}));
    // Neither a login nor a new day.
    EXPECT_EQ(logins.size(), 1u);
    EXPECT_TRUE(newDays.empty());

    engine().runFrames(5);
    EXPECT_EQ(date->updateTime, 1795.0f);
}

TEST_F(DateTest, ShorterCountdownFromSceneDataRestartsFromItsOwnValue) {
    frameTime_ = 1.0f;
    restart();
    auto date = addTracker(3);
    date->init();
    DateTime login = now;
    now = now + 10min;
    // With a countdown of 3, updates fall on ticks 3 and 6, and the seventh tick leaves 2. The
    // clock stands still after its jump of ten minutes, so the second span is zero.
    engine().runFrames(7);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0], 10min);
    // Measured from the previous update, not from the login.
    EXPECT_EQ(updates[1], TimeSpan(0));
    EXPECT_EQ(date->updateTime, 2.0f);
    EXPECT_EQ(stored()->lastLogin, (login + 10min).ticks);
}

TEST(DateTimeTest, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime::fromLocal(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::fromLocal(1, 1, 2).ticks, DateTime::kTicksPerDay);
    // 1 January 1970 is 621355968000000000 ticks after 1 January of year 1.
    EXPECT_EQ(DateTime::fromLocal(1970, 1, 1).ticks, 621355968000000000LL);
    // The day number ignores the time of day, and 29 February of a leap year is followed directly
    // by 1 March.
    EXPECT_EQ(DateTime::fromLocal(2024, 2, 29, 23, 59, 59).dayNumber() + 1,
              DateTime::fromLocal(2024, 3, 1).dayNumber());
}

}  // namespace
