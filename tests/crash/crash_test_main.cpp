// The SIGKILL crash test: the runner plays the chop sponge (unlocking knives with videos) and the
// squeeze ball (unlocking pop-its with videos, tapping counted colours open), each unlock and
// counted tap saved at once, and is killed at random moments, again and again on the same data
// folder. After each kill the folder must hold a store that parses whole, a usable device id, no
// store moved aside as damaged, no temporary file but the store's own, every unlock the previous
// check saw, no colour counter gone back up, and every unlock the run's record shows the game
// acted on. With --copies N it kills nothing: N times over, both toys play at once on one fresh
// data folder, and every unlock of both must be on disk afterwards, with no save failed.
// Usage: toyshelf_crash_test [--kills N] [--seed S] [--copies N].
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
#include <optional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "assembly/game.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/ui/rect_transform.h"
#include "games/chop_sponge/chop_sponge_control.h"
#include "games/squeeze_ball/point_sphere_control.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// An entry of a picker: its index, what it is stored under, and its centre in script pixels
// (from the top-left corner).
struct Entry {
    int index;
    std::string key;
    int x, y;
};

constexpr int kWidth = 720, kHeight = 1280;
// Taps far enough apart for each video to end (the recording host answers at once) and the
// skin to be switched 0.1 s later.
constexpr int kFramesBetweenTaps = 12;
// A colour's counted taps need no video.
constexpr int kFramesBetweenColourTaps = 4;

// What a run of one toy does and what it stores.
struct ToyPlan {
    std::string scene;
    // Video-locked entries, unlocked for good once a video was watched.
    std::vector<Entry> locked;
    // Colours that open after a number of taps; `key` holds the taps still needed.
    std::vector<Entry> counted;
    int tapsPerColour = 0;
    bool (*isUnlocked)(const eng::PreferenceStore&, const std::string& key) = nullptr;
};

std::optional<Entry> entryOnScreen(const eng::Ref<eng::SceneObject>& parent, int index, std::string key) {
    auto entry = parent->transform().child(index);
    if (!entry) return std::nullopt;
    auto p = eng::RectTransform::require(*entry).worldRect().center();
    if (p.x < 0 || p.x >= kWidth || p.y < 0 || p.y >= kHeight) return std::nullopt;
    return Entry{index, std::move(key), static_cast<int>(p.x), kHeight - static_cast<int>(p.y)};
}

// The real scenes, in this process: where their locked entries are.
std::vector<ToyPlan> findPlans(const fs::path& scratch) {
    eng::Log::setConsole(false);
    eng::EngineConfig c;
    c.dataDir = scratch;
    c.assetDir = TOYSHELF_ASSET_DIR;
    c.screenSize = {kWidth, kHeight};
    assembly::Game game({.config = c});
    eng::Engine& engine = game.engine();
    std::vector<ToyPlan> plans;

    engine.loadSceneNow("ChopSponge");
    engine.runFrames(2);
    if (auto control = engine.findObjectOfType<ChopSpongeControl>()) {
        ToyPlan plan{.scene = "ChopSponge"};
        plan.isUnlocked = [](const eng::PreferenceStore& store, const std::string& key) { return store.getInt(key) == 1; };
        for (int i = 0; i < static_cast<int>(control->knifeInfoList.size()); ++i)
            if (control->knifeInfoList[static_cast<size_t>(i)].isAdvert)
                if (auto e = entryOnScreen(control->knife2DParent, i, control->knifeKey(i))) plan.locked.push_back(*e);
        plans.push_back(plan);
    }

    engine.loadSceneNow("SqueezeBall");
    engine.runFrames(2);
    if (auto control = engine.findObjectOfType<PointSphereControl>()) {
        ToyPlan plan{.scene = "SqueezeBall"};
        plan.isUnlocked = [](const eng::PreferenceStore& store, const std::string& name) {
            std::string list = "\n" + store.getString(squeeze_ball::kTorusListKey) + "\n";
            return list.find("\n" + name + "\n") != std::string::npos;
        };
        for (int i = 0; i < static_cast<int>(control->torusInfoList.size()); ++i)
            if (control->torusInfoList[static_cast<size_t>(i)].isAdvert)
                if (auto e = entryOnScreen(control->torusViewGo, i,
                                           control->torusInfoList[static_cast<size_t>(i)].torus3DGo.name()))
                    plan.locked.push_back(*e);
        for (int i = 0; i < static_cast<int>(control->colorInfos.size()); ++i) {
            const auto& info = control->colorInfos[static_cast<size_t>(i)];
            if (!info.isAdvert || info.advertCount <= 0) continue;
            plan.tapsPerColour = std::max(plan.tapsPerColour, info.advertCount);
            if (auto e = entryOnScreen(control->colorViewGo, i, control->getColorPrefsName(i))) plan.counted.push_back(*e);
        }
        plans.push_back(plan);
    }
    eng::Log::setConsole(true);
    return plans;
}

// Every locked entry in turn, then again (later rounds find them unlocked and just switch),
// then every counted colour until it opens. Returns the frame count of the whole run.
int writeScript(const ToyPlan& plan, const fs::path& file) {
    std::ofstream script(file);
    int frame = 5;
    for (int round = 0; round < 3; ++round)
        for (const auto& e : plan.locked) {
            script << frame << " tap " << e.x << " " << e.y << "\n";
            frame += kFramesBetweenTaps;
        }
    for (const auto& e : plan.counted)
        for (int n = 0; n <= plan.tapsPerColour; ++n) {
            script << frame << " tap " << e.x << " " << e.y << "\n";
            frame += kFramesBetweenColourTaps;
        }
    return frame + 10;
}

struct Figures {
    int kills = 0;
    int finishedRuns = 0;
    int unreadableStores = 0;
    int damagedAside = 0;
    int badDeviceIds = 0;
    int lostUnlocks = 0;
    int lostColourTaps = 0;
    int strayFiles = 0;
    int shownButNotStored = 0;
    int killedMidSave = 0;
    int unlocksSeen = 0;
    int colourTapsSeen = 0;
    int killedAfterAnUnlock = 0;
};

// Entry indices whose switch the record shows: the game did it after the unlock was saved.
std::set<int> switchedSkins(const fs::path& record) {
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

pid_t startRunner(const std::string& scene, const fs::path& data, const fs::path& script, const fs::path& record,
                  int frames) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        std::string f = std::to_string(frames);
        ::execl(TOYSHELF_BIN, TOYSHELF_BIN, "--headless", "--scene", scene.c_str(), "--data-dir", data.c_str(), "--script",
                script.c_str(), "--record", record.c_str(), "--frames", f.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Lines of a record saying a save failed.
int failedSaves(const fs::path& record) {
    std::ifstream in(record);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find("not saved") != std::string::npos || line.find("Could not save") != std::string::npos;
    return n;
}

template <class Toy>
int twoCopies(const std::vector<Toy>& toys, const fs::path& root, int trials) {
    const fs::path data = root / "data";
    int allKept = 0, unlocksKept = 0, unlocksWanted = 0, failed = 0, badExits = 0;
    for (int t = 0; t < trials; ++t) {
        fs::remove_all(data);
        std::vector<pid_t> pids;
        for (size_t k = 0; k < toys.size(); ++k)
            pids.push_back(startRunner(toys[k].plan.scene, data, toys[k].script,
                                       root / ("copy" + std::to_string(k) + ".jsonl"), toys[k].frames));
        for (pid_t pid : pids) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            badExits += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        }
        eng::PreferenceStore store(data / "prefs.json");
        bool kept = true;
        for (size_t k = 0; k < toys.size(); ++k) {
            failed += failedSaves(root / ("copy" + std::to_string(k) + ".jsonl"));
            for (const auto& e : toys[k].plan.locked) {
                ++unlocksWanted;
                bool on = toys[k].plan.isUnlocked(store, e.key);
                unlocksKept += on;
                kept = kept && on;
            }
        }
        allKept += kept;
    }
    std::printf("crash test: two copies at once on one data folder, %d trials: every unlock of both kept in %d, "
                "%d of %d unlocks kept, %d failed saves, %d runs that did not finish cleanly\n",
                trials, allKept, unlocksKept, unlocksWanted, failed, badExits);
    fs::remove_all(root);
    return allKept == trials && failed == 0 && badExits == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 20, copies = 0;
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--kills") kills = std::atoi(argv[i + 1]);
        else if (a == "--copies") copies = std::atoi(argv[i + 1]);
        else if (a == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    fs::path root = fs::temp_directory_path() / ("toyshelf-crash-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    auto plans = findPlans(root / "probe");
    struct Toy {
        ToyPlan plan;
        fs::path script;
        int frames = 0;
        std::chrono::microseconds runTime = std::chrono::microseconds::max();
    };
    std::vector<Toy> toys;
    for (auto& plan : plans) {
        if (plan.locked.empty()) {
            std::fprintf(stderr, "crash test: no locked entry on the %s screen\n", plan.scene.c_str());
            return 1;
        }
        Toy toy{plan, root / (plan.scene + ".txt")};
        toy.frames = writeScript(plan, toy.script);
        toys.push_back(toy);
    }
    if (toys.size() != 2) {
        std::fprintf(stderr, "crash test: the chop sponge and the squeeze ball are not both there\n");
        return 1;
    }
    if (copies > 0) return twoCopies(toys, root, copies);
    const fs::path data = root / "data", record = root / "record.jsonl";

    // How long a whole run takes (the quickest of three, as the machine's load varies): kills
    // land uniformly within it.
    for (auto& toy : toys)
        for (int n = 0; n < 3; ++n) {
            fs::remove_all(root / "timing");
            auto t0 = Clock::now();
            int status = 0;
            ::waitpid(startRunner(toy.plan.scene, root / "timing", toy.script, root / "timing.jsonl", toy.frames), &status,
                      0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "crash test: an uninterrupted run of %s failed (status %d)\n", toy.plan.scene.c_str(),
                             status);
                return 1;
            }
            toy.runTime = std::min(toy.runTime, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0));
        }

    std::mt19937 rng(seed);
    Figures fig;
    // What the last check found on disk: unlocked keys, and the taps each colour still needs.
    std::set<std::string> stored;
    std::map<std::string, int> colourTaps;
    size_t lockedTotal = 0;
    for (const auto& toy : toys) lockedTotal += toy.plan.locked.size();
    for (int i = 0; fig.kills < kills && i < 3 * kills; ++i) {
        // A new player every few runs, so there is always something left to unlock.
        if (stored.size() == lockedTotal && i % 4 == 0) {
            fs::remove_all(data);
            stored.clear();
            colourTaps.clear();
        }
        // The toys take turns on the one data folder, as a player goes from one to the other.
        const Toy& toy = toys[static_cast<size_t>(i) % toys.size()];
        fs::remove(record);
        pid_t pid = startRunner(toy.plan.scene, data, toy.script, record, toy.frames);
        // Most kills land before the run ends by itself; runs that end first do not count as kills.
        std::uniform_int_distribution<long long> when(0, toy.runTime.count() * 9 / 10);
        std::this_thread::sleep_for(std::chrono::microseconds(when(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) ++fig.kills;
        else ++fig.finishedRuns;

        std::error_code ec;
        std::vector<fs::path> leftovers;
        for (auto& e : fs::directory_iterator(data, ec)) {
            std::string name = e.path().filename().string();
            if (name.find(".damaged") != std::string::npos) ++fig.damagedAside;
            // Counted, then cleared so the next kill's count is its own (a leftover is harmless:
            // nothing reads it and the next save replaces it).
            if (name.size() > 4 && name.ends_with(".tmp")) {
                ++fig.killedMidSave;
                leftovers.push_back(e.path());
            }
            // A start-up probe a kill left behind would pile up for ever.
            if (name.rfind(".write-test-", 0) == 0) {
                ++fig.strayFiles;
                std::fprintf(stderr, "kill %d: %s left behind\n", i, name.c_str());
                leftovers.push_back(e.path());
            }
        }
        for (const auto& p : leftovers) fs::remove(p, ec);
        if (fs::exists(data / "device_id", ec)) {
            bool truncated = false;
            std::string id = eng::readDataFilePrefix(data / "device_id", 80, truncated);
            while (!id.empty() && id.back() == '\n') id.pop_back();
            if (!eng::isValidDeviceId(id)) ++fig.badDeviceIds;
        }
        eng::PreferenceStore store;
        if (fs::exists(data / "prefs.json", ec)) {
            try {
                if (!store.loadText(eng::readDataFile(data / "prefs.json")).empty()) ++fig.unreadableStores;
            } catch (const std::exception& e) {
                ++fig.unreadableStores;
                std::fprintf(stderr, "kill %d: store does not parse: %s\n", i, e.what());
                fs::remove_all(data);
                stored.clear();
                colourTaps.clear();
                continue;
            }
        }
        std::set<std::string> now;
        for (const auto& t : toys)
            for (const auto& e : t.plan.locked)
                if (t.plan.isUnlocked(store, e.key)) now.insert(e.key);
        for (const auto& key : stored)
            if (!now.count(key)) {
                ++fig.lostUnlocks;
                std::fprintf(stderr, "kill %d: unlock %s was on disk and is gone\n", i, key.c_str());
            }
        auto switched = switchedSkins(record);
        if (WIFSIGNALED(status) && !switched.empty()) ++fig.killedAfterAnUnlock;
        for (int index : switched)
            for (const auto& e : toy.plan.locked)
                if (e.index == index && !now.count(e.key)) {
                    ++fig.shownButNotStored;
                    std::fprintf(stderr, "kill %d: %s entry %d was in use but its unlock is not on disk\n", i,
                                 toy.plan.scene.c_str(), index);
                }
        for (const auto& t : toys)
            for (const auto& e : t.plan.counted) {
                if (!store.hasKey(e.key)) continue;
                int left = store.getInt(e.key);
                auto seen = colourTaps.find(e.key);
                if (seen != colourTaps.end() && left > seen->second) {
                    ++fig.lostColourTaps;
                    std::fprintf(stderr, "kill %d: colour %s needs %d taps again, %d before\n", i, e.key.c_str(), left,
                                 seen->second);
                }
                if (seen == colourTaps.end() || left < seen->second) ++fig.colourTapsSeen;
                colourTaps[e.key] = left;
            }
        fig.unlocksSeen += static_cast<int>(now.size() > stored.size() ? now.size() - stored.size() : 0);
        stored = now;
    }
    fs::remove_all(root);

    std::printf("crash test: seed %u, one data folder; uninterrupted runs of", seed);
    for (const auto& toy : toys)
        std::printf(" %s %lld ms (%zu locked, %zu counted colours)", toy.plan.scene.c_str(),
                    static_cast<long long>(toy.runTime.count() / 1000), toy.plan.locked.size(), toy.plan.counted.size());
    std::printf("\n  killed %d (%d runs finished first), %d while a save was being written, %d after the run had\n"
                "  switched to an unlocked skin\n",
                fig.kills, fig.finishedRuns, fig.killedMidSave, fig.killedAfterAnUnlock);
    std::printf("  new unlocks found on disk after kills: %d, colour counters found lower: %d\n", fig.unlocksSeen,
                fig.colourTapsSeen);
    std::printf("  unreadable stores: %d, moved aside as damaged: %d, bad device ids: %d, files left behind: %d\n",
                fig.unreadableStores, fig.damagedAside, fig.badDeviceIds, fig.strayFiles);
    std::printf("  lost unlocks: %d, unlocks in use but not on disk: %d, lost colour taps: %d\n", fig.lostUnlocks,
                fig.shownButNotStored, fig.lostColourTaps);
    bool ok = fig.unreadableStores == 0 && fig.damagedAside == 0 && fig.badDeviceIds == 0 && fig.lostUnlocks == 0 &&
              fig.shownButNotStored == 0 && fig.lostColourTaps == 0 && fig.strayFiles == 0;
    return ok ? 0 : 1;
}
