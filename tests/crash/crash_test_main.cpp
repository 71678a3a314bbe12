// The SIGKILL crash test: the runner plays the chop sponge, unlocking knives with videos (each
// unlock saved at once), and is killed at random moments, again and again on the same data
// folder. After each kill the folder must hold a store that parses whole, a usable device id, no
// store moved aside as damaged, every unlock the previous check saw, and every unlock the run's
// record shows the game acted on. Usage: toyshelf_crash_test [--kills N] [--seed S].
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/content.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/java/recording_host.h"
#include "engine/ui/rect_transform.h"
#include "games/chop_sponge/chop_sponge_control.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct LockedKnife {
    int index;
    std::string key;
    // Script pixels: from the top-left corner.
    int x, y;
};

constexpr int kWidth = 720, kHeight = 1280;
// Taps far enough apart for each video to end (the recording host answers at once) and the
// knife to be switched 0.1 s later.
constexpr int kFramesBetweenTaps = 12;

// Where the locked knives of the picker are, from the real scene in this process.
std::vector<LockedKnife> findLockedKnives(const fs::path& scratch) {
    eng::Log::setConsole(false);
    eng::EngineConfig c;
    c.dataDir = scratch;
    c.assetDir = TOYSHELF_ASSET_DIR;
    c.screenSize = {kWidth, kHeight};
    eng::Engine engine(c);
    eng::java::installBridge(engine, std::make_unique<eng::java::RecordingHost>(engine));
    content::installAll(engine);
    engine.loadSceneNow("ChopSponge");
    engine.runFrames(2);
    auto control = engine.findObjectOfType<ChopSpongeControl>();
    std::vector<LockedKnife> out;
    if (!control) return out;
    for (int i = 0; i < static_cast<int>(control->knifeInfoList.size()); ++i) {
        if (!control->knifeInfoList[static_cast<size_t>(i)].isAdvert) continue;
        auto entry = control->knife2DParent->transform().child(i);
        auto p = eng::RectTransform::require(*entry).worldRect().center();
        if (p.x < 0 || p.x >= kWidth || p.y < 0 || p.y >= kHeight) continue;
        out.push_back({i, control->knifeKey(i), static_cast<int>(p.x), kHeight - static_cast<int>(p.y)});
    }
    eng::Log::setConsole(true);
    return out;
}

struct Figures {
    int kills = 0;
    int finishedRuns = 0;
    int unreadableStores = 0;
    int damagedAside = 0;
    int badDeviceIds = 0;
    int lostUnlocks = 0;
    int shownButNotStored = 0;
    int killedMidSave = 0;
    int unlocksSeen = 0;
    int killedAfterAnUnlock = 0;
};

// Knife indices whose switch the record shows: the game did it after the unlock was saved.
std::set<int> switchedKnives(const fs::path& record) {
    std::set<int> out;
    std::ifstream in(record);
    const std::string mark = "切换皮肤-索引:";
    for (std::string line; std::getline(in, line);) {
        // The kill may cut the last line short.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("kind", "") != "analytics") continue;
        std::string event = j.value("event", "");
        if (auto at = event.find(mark); at != std::string::npos) out.insert(std::atoi(event.c_str() + at + mark.size()));
    }
    return out;
}

pid_t startRunner(const fs::path& data, const fs::path& script, const fs::path& record, int frames) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        std::string f = std::to_string(frames);
        ::execl(TOYSHELF_BIN, TOYSHELF_BIN, "--headless", "--scene", "ChopSponge", "--data-dir", data.c_str(), "--script",
                script.c_str(), "--record", record.c_str(), "--frames", f.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 20;
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--kills") kills = std::atoi(argv[i + 1]);
        else if (a == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    fs::path root = fs::temp_directory_path() / ("toyshelf-crash-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    auto knives = findLockedKnives(root / "probe");
    if (knives.empty()) {
        std::fprintf(stderr, "crash test: no locked knife on the chop sponge's screen\n");
        return 1;
    }
    // Every locked knife in turn, then again: later rounds find them unlocked and just switch.
    std::ofstream script(root / "script.txt");
    int frame = 5;
    for (int round = 0; round < 3; ++round)
        for (const auto& k : knives) {
            script << frame << " tap " << k.x << " " << k.y << "\n";
            frame += kFramesBetweenTaps;
        }
    script.close();
    const int frames = frame + 10;
    const fs::path data = root / "data", record = root / "record.jsonl";

    // How long a whole run takes (the quickest of three, as the machine's load varies): kills
    // land uniformly within it.
    auto runTime = std::chrono::microseconds::max();
    for (int n = 0; n < 3; ++n) {
        fs::remove_all(root / "timing");
        auto t0 = Clock::now();
        int status = 0;
        ::waitpid(startRunner(root / "timing", root / "script.txt", root / "timing.jsonl", frames), &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "crash test: an uninterrupted run failed (status %d)\n", status);
            return 1;
        }
        runTime = std::min(runTime, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0));
    }

    std::mt19937 rng(seed);
    // Most kills land before the run ends by itself; runs that end first do not count as kills.
    std::uniform_int_distribution<long long> when(0, runTime.count() * 9 / 10);
    Figures fig;
    std::set<std::string> stored;  // unlock keys the last check found on disk
    for (int i = 0; fig.kills < kills && i < 3 * kills; ++i) {
        // A new player every few runs, so there is always something left to unlock.
        if (stored.size() == knives.size() && i % 2 == 0) {
            fs::remove_all(data);
            stored.clear();
        }
        fs::remove(record);
        pid_t pid = startRunner(data, root / "script.txt", record, frames);
        std::this_thread::sleep_for(std::chrono::microseconds(when(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) ++fig.kills;
        else ++fig.finishedRuns;

        std::error_code ec;
        // Counted, then cleared so the next kill's count is its own (a leftover is harmless:
        // the store never reads it).
        if (fs::exists(data / "prefs.json.tmp", ec)) ++fig.killedMidSave;
        fs::remove(data / "prefs.json.tmp", ec);
        for (auto& e : fs::directory_iterator(data, ec))
            if (e.path().filename().string().find(".damaged") != std::string::npos) ++fig.damagedAside;
        if (fs::exists(data / "device_id", ec)) {
            bool truncated = false;
            std::string id = eng::readDataFilePrefix(data / "device_id", 80, truncated);
            while (!id.empty() && id.back() == '\n') id.pop_back();
            if (!eng::isValidDeviceId(id)) ++fig.badDeviceIds;
        }
        eng::PreferenceStore store;
        if (fs::exists(data / "prefs.json", ec)) {
            try {
                if (!store.loadText(eng::readFile(data / "prefs.json")).empty()) ++fig.unreadableStores;
            } catch (const std::exception& e) {
                ++fig.unreadableStores;
                std::fprintf(stderr, "kill %d: store does not parse: %s\n", i, e.what());
                fs::remove_all(data);
                stored.clear();
                continue;
            }
        }
        std::set<std::string> now;
        for (const auto& k : knives)
            if (store.getInt(k.key) == 1) now.insert(k.key);
        for (const auto& key : stored)
            if (!now.count(key)) {
                ++fig.lostUnlocks;
                std::fprintf(stderr, "kill %d: unlock %s was on disk and is gone\n", i, key.c_str());
            }
        auto switched = switchedKnives(record);
        if (WIFSIGNALED(status) && !switched.empty()) ++fig.killedAfterAnUnlock;
        for (int index : switched) {
            for (const auto& k : knives)
                if (k.index == index && !now.count(k.key)) {
                    ++fig.shownButNotStored;
                    std::fprintf(stderr, "kill %d: knife %d was in use but its unlock is not on disk\n", i, index);
                }
        }
        fig.unlocksSeen += static_cast<int>(now.size() > stored.size() ? now.size() - stored.size() : 0);
        stored = now;
    }
    fs::remove_all(root);

    std::printf("crash test: seed %u, runs of %lld ms uninterrupted on one data folder, %zu locked knives\n", seed,
                static_cast<long long>(runTime.count() / 1000), knives.size());
    std::printf("  killed %d (%d runs finished first), %d while a save was being written, %d after the run had\n"
                "  switched to an unlocked knife\n",
                fig.kills, fig.finishedRuns, fig.killedMidSave, fig.killedAfterAnUnlock);
    std::printf("  new unlocks found on disk after kills: %d\n", fig.unlocksSeen);
    std::printf("  unreadable stores: %d, moved aside as damaged: %d, bad device ids: %d\n", fig.unreadableStores,
                fig.damagedAside, fig.badDeviceIds);
    std::printf("  lost unlocks: %d, unlocks in use but not on disk: %d\n", fig.lostUnlocks, fig.shownButNotStored);
    bool ok = fig.unreadableStores == 0 && fig.damagedAside == 0 && fig.badDeviceIds == 0 && fig.lostUnlocks == 0 &&
              fig.shownButNotStored == 0;
    return ok ? 0 : 1;
}
