// What going to the background means, decided once in the engine for every platform: the store is
// saved, then every system hears it in frame order, even past one that throws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "tests/support/test_folder.h"

using namespace eng;

namespace {

class Listener : public System {
public:
    Listener(std::string name, std::vector<std::string>& heard, bool throws = false)
        : name_(std::move(name)), heard_(heard), throws_(throws) {}
    void pauseChanged(Engine& engine, bool paused) override {
        // What a system sees of the store when it hears the pause.
        heard_.push_back(name_ + (paused ? " away" : " back") + (engine.prefs().dirty() ? " unsaved" : ""));
        if (throws_) throw Error("no");
    }

private:
    std::string name_;
    std::vector<std::string>& heard_;
    bool throws_;
};

}  // namespace

TEST(Pause, SavesTheStoreFirstThenTellsEverySystemInOrderOncePerChange) {
    testsupport::TestFolder folder("pause");
    EngineConfig config;
    config.dataDir = folder.data();
    Engine engine(config);
    std::vector<std::string> heard;
    engine.addSystem<Listener>("first", heard, true);
    engine.addSystem<Listener>("second", heard);
    LogCapture log;

    engine.prefs().setInt("visits", 3);
    engine.setPaused(true);
    engine.setPaused(true);
    EXPECT_TRUE(engine.paused());
    EXPECT_EQ(PreferenceStore(folder.data() / "prefs.json").getInt("visits"), 3);
    engine.prefs().setInt("visits", 4);
    engine.setPaused(false);
    EXPECT_FALSE(engine.paused());

    // Coming back saves nothing: the store is written at the next save point.
    EXPECT_EQ(heard, (std::vector<std::string>{"first away", "second away", "first back unsaved", "second back unsaved"}));
    EXPECT_EQ(log.count("no (in pause)"), 2);
}
