// Starting with a big preference store, and saving one change to it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, removed when the benchmark ends.
struct StoreFolder {
    fs::path dir = fs::temp_directory_path() / ("toyshelf-prefs-bench-" + std::to_string(::getpid()));
    fs::path file = dir / "prefs.json";
    explicit StoreFolder(int keys) {
        fs::remove_all(dir);
        eng::Log::setConsole(false);
        eng::PreferenceStore store(file);
        // Unlock flags, counters and names, as the game's own keys look.
        for (int i = 0; i < keys; ++i) {
            std::string key = "skin_" + std::to_string(i);
            if (i % 3 == 0) store.setInt(key, 1);
            else if (i % 3 == 1) store.setFloat(key, 0.5f * static_cast<float>(i));
            else store.setString(key, "name " + std::to_string(i));
        }
        store.save();
    }
    ~StoreFolder() { fs::remove_all(dir); }
};

void BM_StartWithStore(benchmark::State& state) {
    StoreFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        eng::PreferenceStore store(folder.file);
        benchmark::DoNotOptimize(store.getInt("skin_0"));
    }
    state.SetLabel(std::to_string(fs::file_size(folder.file)) + " bytes");
}

void BM_SaveOneChange(benchmark::State& state) {
    StoreFolder folder(static_cast<int>(state.range(0)));
    eng::PreferenceStore store(folder.file);
    int n = 0;
    for (auto _ : state) {
        store.setInt("counter", ++n);
        store.save();
    }
}

// Two copies taking turns: each save finds the other's on disk and merges onto it.
void BM_SaveAfterAnotherCopySaved(benchmark::State& state) {
    StoreFolder folder(static_cast<int>(state.range(0)));
    eng::PreferenceStore mine(folder.file), other(folder.file);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        other.setInt("theirs", ++n);
        other.save();
        state.ResumeTiming();
        mine.setInt("mine", n);
        mine.save();
    }
}

BENCHMARK(BM_StartWithStore)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaveOneChange)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaveAfterAnotherCopySaved)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
