// Per-frame cost of the engine core: many per-frame components, many running tweens.
#include <benchmark/benchmark.h>

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

class Spin : public eng::Component {
protected:
    void update() override { angle += eng::Time::deltaTime(); }

public:
    float angle = 0;
};

void BM_FrameWith10kUpdatingObjects(benchmark::State& state) {
    eng::Log::setConsole(false);
    eng::Engine engine;
    // create() is not handed an engine, so the Engine above has to exist first.
    for (int i = 0; i < 10000; ++i) eng::SceneObject::create("o")->addComponent<Spin>();
    // One untimed step, so that work done once for new objects stays out of the measured frames.
    engine.step();
    for (auto _ : state) engine.step();
    state.SetLabel("10,000 objects, one per-frame component each");
}
BENCHMARK(BM_FrameWith10kUpdatingObjects)->Unit(benchmark::kMillisecond);

void BM_FrameWith1kTweens(benchmark::State& state) {
    eng::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        auto o = eng::SceneObject::create("t");
        // Loop count -1 keeps every tween running however many iterations the library chooses; a
        // single one-second move would finish and leave later frames with less to do.
        eng::tween::move(o, {float(i), 1, 2}, 1.0f)->setLoops(-1, true);
    }
    engine.step();
    for (auto _ : state) engine.step();
    state.SetLabel("1,000 running position tweens (endless yoyo)");
}
BENCHMARK(BM_FrameWith1kTweens)->Unit(benchmark::kMillisecond);

}  // namespace
