// Numbers read back from stored records are checked against their field before any conversion.
#include <gmock/gmock.h>

#include <fstream>

#include "engine/core/scene_object.h"
#include "storage/bag.h"
#include "storage/currency.h"
#include "storage/date.h"
#include "storage/json_storage.h"
#include "storage/level.h"
#include "storage_fixture.h"

namespace {

class StoredNumbersTest : public StorageTest {
protected:
    // Replaces any earlier record under this key, and the temporary stream is closed before the
    // test goes on to load it.
    void store(const std::string& key, const std::string& text) {
        std::ofstream(recordFile(key), std::ios::trunc) << text;
    }
    // The load must throw an eng::Error that names both the record's file and the quoted member,
    // so a bad record can be traced to its number.
    template <class T>
    void expectRefused(const std::string& key, const std::string& text, const char* member) {
        SCOPED_TRACE(text);
        store(key, text);
        try {
            storage::JsonStorage::load<T>(key);
            ADD_FAILURE() << "accepted";
        } catch (const eng::Error& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(recordFile(key).string()));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string("\"") + member + "\""));
        }
    }
};

// -2147483649 is one below the smallest 32-bit integer and would wrap to 2147483647. 1.5 is within
// range but would lose its fraction.
TEST_F(StoredNumbersTest, IntegersThatDoNotFitTheirFieldAreErrorsNotWrappedValues) {
    // 1e300 and long literals are floats to the parser; 4294967297 would wrap to 1.
    for (const char* bad : {"1e300", "1e400", "4294967297", "-2147483649", "123456789012345678901234567890", "1.5"})
        expectRefused<Currency::CurrencyModel>("gold", std::string(R"({"key":"gold","Val":)") + bad + "}", "Val");
    // Written as a float, yet whole and exactly the largest 32-bit integer, so it is accepted: the
    // value decides, not the notation.
    store("gold", R"({"key":"gold","Val":2147483647.0})");
    EXPECT_EQ(storage::JsonStorage::load<Currency::CurrencyModel>("gold")->val, 2147483647);
}

TEST_F(StoredNumbersTest, BagAndLevelRecordsCheckEveryNumber) {
    expectRefused<::Bag::Bag>("bag_1_", R"({"ID":1e300,"grids":[]})", "ID");
    // The bag's own ID is good here and the bad one sits inside a grid, so nested objects must be
    // checked as well.
    expectRefused<::Bag::Bag>("bag_1_", R"({"ID":1,"grids":[{"ID":4294967297,"props":null,"Count":0}]})", "ID");
    expectRefused<::Bag::Bag>("bag_1_", R"({"ID":1,"grids":[{"ID":1,"props":{"ID":2,"Stack":1e39},"Count":1}]})",
                              "Stack");
    using Levels = Level::Levels<Level::LevelModel>;
    expectRefused<Levels>("LevelModles_", R"({"models":{"1":{"ID":1,"Star":-1e300}}})", "Star");
    // A float beyond a float's range would load as infinity and be written back as null.
    expectRefused<Levels>("LevelModles_", R"({"models":{"1":{"ID":1,"CompleteTime":1e39}}})", "CompleteTime");
}

TEST_F(StoredNumbersTest, ALoginOutsideTheCalendarCountsAsTheFirstOneWithoutOverflow) {
    const DateTime now = DateTime::fromLocal(2024, 3, 10, 9, 30, 0);
    // A fixed clock lets the stored login be compared tick for tick below.
    Date::setNow([now] { return now; });
    for (const char* login : {"-9223372036854775808", "9223372036854775807", "-1", "0"}) {
        SCOPED_TRACE(login);
        store("date_", std::string(R"({"LastLogin":5,"Login":)") + login + R"(,"Offline":0})");
        eng::Ref<Date> date;
        // Registered anew on each pass because the function captures this pass's `date` by
        // reference. It is filled in when the scene loads.
        engine().registerScene("Tracker", [&] { date = eng::SceneObject::create("Date")->addComponent<Date>(); });
        engine().loadSceneNow("Tracker");
        std::vector<TimeSpan> logins;
        // Subscribed before init(), which raises the event.
        date->loginEvent.subscribe([&](TimeSpan s) { logins.push_back(s); });
        eng::LogCapture log;
        date->init();
        EXPECT_EQ(logins, std::vector<TimeSpan>{TimeSpan(0)});
        // The whole record starts over: the stored LastLogin of 5 is dropped along with the
        // unusable login.
        EXPECT_EQ(date->data(), (LoginData{0, now.ticks, 0}));
        EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Ignored the stored login"));
    }
    // The clock is static and outlives the engine, so the fixed time would otherwise carry into
    // later tests.
    Date::setNow({});
}

}  // namespace
