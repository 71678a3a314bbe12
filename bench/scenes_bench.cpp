// One frame of each scene, headless as the runner plays it: at rest, and while a finger drags
// across the screen; match three with its usual items and with 10x and 100x as many.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "assembly/game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "games/all_toys.h"
#include "games/match_three/manifest.h"
#include "games/match_three/three_destroy_control.h"
#include "shell/main_scene.h"
#include "toolkit/queue_load.h"

namespace {

// Frames a scene gets to open, at most to drop a level of match three's items, and at most for
// them to settle (a pile that takes longer is timed awake).
constexpr int kOpenFrames = 300;
constexpr int kMaxLevelFrames = 6000;
constexpr int kMaxSettleFrames = 1200;

struct SceneRun {
    explicit SceneRun(const std::string& scene, int items = 0) {
        eng::Log::setConsole(false);
        assembly::GameSetup setup;
        setup.config.assetDir = TOYSHELF_ASSET_DIR;
        game = std::make_unique<assembly::Game>(std::move(setup));
        engine = &game->engine();
        engine->loadSceneNow(scene);
        if (items > 0) {
            // Items come in triples; the count is drawn from [x, y).
            auto control = engine->findObjectOfType<ThreeDestroyControl>();
            float triples = static_cast<float>(items / 3);
            control->rangeCount = {triples, triples + 1};
        }
        engine->runFrames(kOpenFrames);
        if (auto control = engine->findObjectOfType<ThreeDestroyControl>()) {
            waitForItems(*control);
            waitForSleep();
        }
    }
    ~SceneRun() { eng::Log::setConsole(true); }

    // The level's items are queued once the cover has faded in, then made one a frame: wait until
    // every one of them exists.
    void waitForItems(ThreeDestroyControl& control) {
        for (int f = 0; f < kMaxLevelFrames; ++f) {
            auto queue = Queue::QueueLoad::instance();
            bool queued = control.triplesLeft() > 0;
            if (queued && queue && queue->pending() == 0 &&
                control.itemParent->transform().children().size() >= size_t(control.triplesLeft()) * 3)
                return;
            engine->step();
        }
    }

    // A pile settles within seconds; one that never does is measured as it is.
    void waitForSleep() {
        for (settleFrames = 0; settleFrames < kMaxSettleFrames; settleFrames += 10) {
            auto [all, asleep] = bodies();
            if (asleep == all) return;
            engine->runFrames(10);
        }
    }

    // Bodies in the scene, and how many of them Bullet has put to sleep.
    std::pair<int, int> bodies() const {
        int all = 0, asleep = 0;
        for (const auto& o : engine->scene().objects())
            if (auto body = o->getComponent<eng::Rigidbody>()) {
                ++all;
                asleep += body->isSleeping() ? 1 : 0;
            }
        return {all, asleep};
    }

    std::unique_ptr<assembly::Game> game;
    eng::Engine* engine = nullptr;
    int settleFrames = 0;
};

void atRest(benchmark::State& state, const std::string& scene) {
    SceneRun run(scene);
    for (auto _ : state) run.engine->step();
}

// A finger held down and swept back and forth along a row in the middle of the screen.
void underDrag(benchmark::State& state, const std::string& scene) {
    SceneRun run(scene);
    eng::Vec2 size = run.engine->screenSize();
    float y = size.y * 0.5f;
    run.engine->input().queue({eng::PointerEvent::Type::Down, {size.x * 0.1f, y}});
    run.engine->step();
    int frame = 0;
    for (auto _ : state) {
        float t = static_cast<float>(frame++ % 120) / 120.0f;
        float x = size.x * (0.1f + 0.8f * (t < 0.5f ? 2 * t : 2 - 2 * t));
        run.engine->input().queue({eng::PointerEvent::Type::Move, {x, y}});
        run.engine->step();
    }
    run.engine->input().queue({eng::PointerEvent::Type::Up, {size.x * 0.1f, y}});
    run.engine->step();
}

std::unique_ptr<SceneRun> g_settled;
int g_settledItems = 0;

void matchThreeItems(benchmark::State& state) {
    // Dropping and settling a big level takes long: the runs that size the iteration count share
    // one game. One at a time (the runs of one count come one after another; a second live game
    // would leave the static facades without an engine), and gone before main returns.
    int items = static_cast<int>(state.range(0));
    if (!g_settled || g_settledItems != items) {
        g_settled.reset();
        g_settled = std::make_unique<SceneRun>(match_three::manifest.sceneName, items);
        g_settledItems = items;
    }
    SceneRun& run = *g_settled;
    for (auto _ : state) run.engine->step();
    auto [all, asleep] = run.bodies();
    state.counters["items"] = all;
    state.counters["asleep"] = asleep;
    state.counters["settle_s"] = run.settleFrames / 60.0;
}

// The launcher, then every toy of the chooser's list.
void registerScenes() {
    std::vector<std::string> scenes{MainScene::kSceneName};
    for (const ToyManifest* toy : toys::kAll) scenes.emplace_back(toy->sceneName);
    for (const auto& name : scenes) {
        benchmark::RegisterBenchmark(("atRest/" + name).c_str(), atRest, name)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("underDrag/" + name).c_str(), underDrag, name)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("matchThreeItems", matchThreeItems)
        ->Arg(15)
        ->Arg(150)
        ->Arg(1500)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    registerScenes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_settled.reset();
    benchmark::Shutdown();
    return 0;
}
