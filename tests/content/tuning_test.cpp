// A toy's tuning values: what a designer's file gives, and the errors that say what is wrong in it.
#include "content/common/tuning.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "tests/support/test_folder.h"

namespace {

// Small JSON texts are written as data/toy.json in a test folder and read back through
// tuning::Values. The loader is given only the name "toy", so SetUp must first create the data
// folder and an engine whose asset directory is the test folder. One test reads good values, the
// other runs a table of bad files through errorOf and compares messages.
class TuningTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.assets() / "data");
        eng::EngineConfig c;
        c.assetDir = folder_.assets();
        engine_ = std::make_unique<eng::Engine>(c);
    }
    // The stream is a temporary: it replaces the previous text and closes at the end of the
    // statement, so the file is complete before anything loads it.
    void write(const std::string& text) { std::ofstream(folder_.assets() / "data" / "toy.json") << text; }
    // The message of the error that reading `read` from the file `text` gives.
    std::string errorOf(const std::string& text, const std::function<void(const tuning::Values&)>& read) {
        write(text);
        try {
            // Loading and reading share the try block, because some faults show up in load and
            // others only when a value is asked for.
            read(tuning::Values::load("toy"));
        } catch (const eng::Error& e) {
            return e.what();
        }
        // Matches no expected message, so a case that fails to throw fails the test.
        return "no error";
    }

    // Declared before the engine, so it is destroyed after it.
    testsupport::TestFolder folder_{"tuning"};
    std::unique_ptr<eng::Engine> engine_;
};

TEST_F(TuningTest, ReadsNumbersFlagsTextsAndListsOfObjects) {
    write(R"({"idleSeconds": 20, "scale": 1.5, "on": true, "name": "gold",
              "skins": [{"picture": "a", "isAdvert": false}, {"picture": "b", "isAdvert": true}]})");
    auto t = tuning::Values::load("toy");
    EXPECT_EQ(t.number("idleSeconds"), 20.0f);
    EXPECT_EQ(t.integer("idleSeconds"), 20);
    EXPECT_EQ(t.number("scale"), 1.5f);
    EXPECT_TRUE(t.flag("on"));
    EXPECT_EQ(t.text("name"), "gold");
    auto skins = t.list("skins");
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[1].text("picture"), "b");
    EXPECT_TRUE(skins[1].flag("isAdvert"));
}

TEST_F(TuningTest, AnythingWrongIsAnErrorNamingTheFileAndTheValue) {
    using Read = std::function<void(const tuning::Values&)>;
    // Reads nothing, so the error must come from load itself.
    const Read none = [](const tuning::Values&) {};
    // The count 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits; it must be refused just
    // as 2.5 is. A bad list entry is named by its index, as in skins[1] for the 3 in [{}, 3].
    const struct {
        std::string text;
        Read read;
        std::string message;
    } cases[] = {
        {"[1, 2]", none, "Failed to load tuning 'data/toy': not an object"},
        {"{\"a\": ", none, "Failed to load JSON text asset 'data/toy': "},
        {"{}", [](const tuning::Values& t) { t.number("idleSeconds"); },
         "Failed to load tuning 'data/toy': 'idleSeconds' is missing"},
        {R"({"idleSeconds": "20"})", [](const tuning::Values& t) { t.number("idleSeconds"); },
         "Failed to load tuning 'data/toy': 'idleSeconds' is not a number"},
        {R"({"count": 2.5})", [](const tuning::Values& t) { t.integer("count"); },
         "Failed to load tuning 'data/toy': 'count' is not a whole number"},
        {R"({"count": 4294967297})", [](const tuning::Values& t) { t.integer("count"); },
         "Failed to load tuning 'data/toy': 'count' is not a whole number"},
        {R"({"on": 1})", [](const tuning::Values& t) { t.flag("on"); },
         "Failed to load tuning 'data/toy': 'on' is not true or false"},
        {R"({"skins": {}})", [](const tuning::Values& t) { t.list("skins"); },
         "Failed to load tuning 'data/toy': 'skins' is not a list"},
        {R"({"skins": [{}, 3]})", [](const tuning::Values& t) { t.list("skins"); },
         "Failed to load tuning 'data/toy skins[1]': not an object"},
        {R"({"skins": [{"picture": 3}]})", [](const tuning::Values& t) { t.list("skins").at(0).text("picture"); },
         "Failed to load tuning 'data/toy skins[0]': 'picture' is not a text"},
    };
    for (const auto& c : cases) {
        std::string message = errorOf(c.text, c.read);
        // Only the beginning is compared, so the broken JSON case can leave out the details after
        // the colon. A message shorter than expected still fails.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.text;
    }
    // The loop leaves its last file behind, so it has to go before a missing file can be tested.
    std::filesystem::remove(folder_.assets() / "data" / "toy.json");
    EXPECT_THROW(tuning::Values::load("toy"), eng::Error);
}

}  // namespace
