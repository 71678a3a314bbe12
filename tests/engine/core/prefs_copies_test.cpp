// Several copies of the game on one store: each save merges this copy's changes onto the file
// under the data folder's lock, so no copy's progress replaces another's.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/device.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "tests/support/test_folder.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class PrefsCopiesTest : public ::testing::Test {
protected:
    PrefsCopiesTest() : folder("prefs-copies") { fs::create_directories(folder.data()); }
    fs::path file() const { return folder.data() / "prefs.json"; }
    PreferenceStore onDisk() const { return PreferenceStore(file()); }
    testsupport::TestFolder folder;
};

// Runs `work` in `copies` child processes at once, released together; true when every one
// exited with 0.
bool inChildren(int copies, const std::function<int(int)>& work) {
    int gate[2];
    if (::pipe(gate) != 0) return false;
    std::vector<pid_t> children;
    for (int i = 0; i < copies; ++i) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char c;
            // Blocks until the parent closes its end: all start from one moment.
            while (::read(gate[0], &c, 1) > 0) {
            }
            ::_exit(work(i));
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    bool ok = true;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

}  // namespace

TEST_F(PrefsCopiesTest, TwoCopiesKeepBothUnlocksWhateverOrderTheySaveIn) {
    for (bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "A saves first" : "B saves first");
        fs::remove(file());
        // Both read the store before either saves, as two runners started together do.
        PreferenceStore a(file()), b(file());
        a.setInt("Knifeblue", 1);
        a.setInt("Knifegold", 1);
        b.setInt("Hammerwood", 1);
        b.setInt("Hammersteel", 1);
        a.setString("skin", "from A");
        b.setString("skin", "from B");
        PreferenceStore& first = aFirst ? a : b;
        PreferenceStore& second = aFirst ? b : a;
        first.save();
        second.save();

        PreferenceStore disk = onDisk();
        for (const char* key : {"Knifeblue", "Knifegold", "Hammerwood", "Hammersteel"}) EXPECT_EQ(disk.getInt(key), 1) << key;
        // On one key the later save wins.
        EXPECT_EQ(disk.getString("skin"), aFirst ? "from B" : "from A");
        // The copy that saved last holds everything; the other sees it at its next save point.
        EXPECT_EQ(second.getInt(aFirst ? "Knifeblue" : "Hammerwood"), 1);
        EXPECT_EQ(first.getInt(aFirst ? "Hammerwood" : "Knifeblue"), 0);
        first.save();
        EXPECT_EQ(first.getInt(aFirst ? "Hammerwood" : "Knifeblue"), 1);
        EXPECT_EQ(first.getString("skin"), disk.getString("skin"));
    }
}

TEST_F(PrefsCopiesTest, ARefreshTakesInOtherCopiesButKeepsThisCopysUnsavedChangesOnTop) {
    PreferenceStore a(file()), b(file());
    a.setInt("counter", 5);
    a.setInt("gone", 1);
    a.save();
    b.refresh();
    EXPECT_EQ(b.getInt("counter"), 5);

    a.setInt("counter", 6);  // unsaved
    b.setInt("counter", 9);
    b.setInt("Knifeblue", 1);
    b.deleteKey("gone");
    b.save();
    a.refresh();
    EXPECT_EQ(a.getInt("counter"), 6);
    EXPECT_EQ(a.getInt("Knifeblue"), 1);
    EXPECT_FALSE(a.hasKey("gone"));
    a.save();
    EXPECT_EQ(onDisk().getInt("counter"), 6);
    EXPECT_EQ(onDisk().getInt("Knifeblue"), 1);
    EXPECT_FALSE(onDisk().hasKey("gone"));

    // Clearing everything clears what others saved too: it is the player's reset.
    b.setInt("late", 1);
    b.save();
    a.deleteAll();
    a.setInt("fresh", 1);
    a.save();
    EXPECT_FALSE(onDisk().hasKey("late"));
    EXPECT_FALSE(onDisk().hasKey("Knifeblue"));
    EXPECT_EQ(onDisk().getInt("fresh"), 1);
}

TEST_F(PrefsCopiesTest, ASaveNeverTouchesALiveCopysTemporaryFileAndClearsThoseOfKilledOnes) {
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // This test's parent process is alive for as long as the test runs.
    const fs::path live = folder.data() / ("prefs.json." + std::to_string(::getppid()) + "-0000abcd.tmp");
    const fs::path killed = folder.data() / ("prefs.json." + std::to_string(dead) + "-0000abcd.tmp");
    const fs::path older = folder.data() / "prefs.json.tmp";
    for (const auto& p : {live, killed, older}) std::ofstream(p) << "{\"ints\": {\"torn\"";
    PreferenceStore store(file());
    store.setInt("Knifeblue", 1);
    store.save();
    EXPECT_TRUE(fs::exists(live));
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_FALSE(fs::exists(older));
    EXPECT_EQ(onDisk().getInt("Knifeblue"), 1);
}

TEST_F(PrefsCopiesTest, CopiesSavingAtOnceKeepEveryUnlockAndNeverFailASave) {
    // Each copy unlocks two of its own, saving each at once; the gate lets them all start together.
    constexpr int kRounds = 40, kCopies = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(folder.data());
        ASSERT_TRUE(inChildren(kCopies, [&](int copy) {
            Log::setConsole(false);
            PreferenceStore store(file());
            for (int n = 0; n < 2; ++n) {
                store.setInt("copy" + std::to_string(copy) + "_" + std::to_string(n), 1);
                if (!store.trySave()) return 1;
            }
            return store.getInt("copy" + std::to_string(copy) + "_0") == 1 ? 0 : 1;
        }));
        PreferenceStore disk = onDisk();
        EXPECT_TRUE(disk.startProblem().empty()) << disk.startProblem();
        for (int copy = 0; copy < kCopies; ++copy)
            for (int n = 0; n < 2; ++n) EXPECT_EQ(disk.getInt("copy" + std::to_string(copy) + "_" + std::to_string(n)), 1);
        for (auto& e : fs::directory_iterator(folder.data()))
            EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << e.path();
    }
}

TEST_F(PrefsCopiesTest, CopiesStartingAtOnceAgreeOnOneDeviceId) {
    constexpr int kRounds = 40, kCopies = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(folder.data());
        fs::create_directories(folder.data());
        ASSERT_TRUE(inChildren(kCopies, [&](int copy) {
            Log::setConsole(false);
            std::string problem;
            DeviceInfo info = probeHostDevice(folder.data(), &problem);
            std::ofstream(folder.data() / ("seen" + std::to_string(copy))) << info.uniqueId;
            return problem.empty() ? 0 : 1;
        }));
        std::set<std::string> ids;
        for (int copy = 0; copy < kCopies; ++copy) ids.insert(readFile(folder.data() / ("seen" + std::to_string(copy))));
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(readFile(folder.data() / "device_id"), *ids.begin() + "\n");
    }
}
