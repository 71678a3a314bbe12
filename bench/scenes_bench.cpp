// One frame of each scene, headless as the runner plays it: at rest, and while a finger drags
// across the screen; match three with its usual items and with 10x and 100x as many.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assembly/game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "games/all_toys.h"
#include "games/match_three/three_destroy_control.h"
#include "shell/main_scene.h"
#include "toolkit/queue_load.h"

namespace {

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
        engine->runFrames(2);
        // Every queued item created, dropped and come to rest.
        for (int i = 0; i < 100; ++i) {
            auto queue = Queue::QueueLoad::instance();
            if (!queue || queue->pending() == 0) break;
            engine->runFrames(30);
        }
        engine->runFrames(300);
    }
    ~SceneRun() { eng::Log::setConsole(true); }
    std::unique_ptr<assembly::Game> game;
    eng::Engine* engine = nullptr;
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

void matchThreeItems(benchmark::State& state) {
    SceneRun run("MatchThree", static_cast<int>(state.range(0)));
    for (auto _ : state) run.engine->step();
    state.counters["items"] = static_cast<double>(state.range(0));
    int awake = 0;
    for (const auto& o : run.engine->scene().objects())
        if (auto body = o->getComponent<eng::Rigidbody>()) awake += body->isSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
    if (getenv("PROBE")) for (const auto& o : run.engine->scene().objects())
        if (auto body = o->getComponent<eng::Rigidbody>(); body && !body->isSleeping()) printf("%s v=%.3f w=%.3f y=%.2f\n", o->name().c_str(), glm::length(body->velocity()), glm::length(body->angularVelocity()), o->transform().position().y);
}

BENCHMARK(matchThreeItems)->Arg(15)->Arg(150)->Arg(1500)->Unit(benchmark::kMillisecond);

// The chooser and every toy of the toy list, so a toy added or renamed is timed as it is.
void registerScenes() {
    std::vector<std::string> scenes{MainScene::kSceneName};
    for (const ToyManifest* toy : toys::kAll) scenes.emplace_back(toy->sceneName);
    for (const auto& scene : scenes) {
        benchmark::RegisterBenchmark(("atRest/" + scene).c_str(), atRest, scene)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("underDrag/" + scene).c_str(), underDrag, scene)->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerScenes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
