// Timings of the scene toolkit: effects played from warm pools, and the number formatter.
#include <benchmark/benchmark.h>

#include "content/effects/effects.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "toolkit/effect_layer.h"
#include "toolkit/util.h"

namespace {

// One effect request and one frame, as a toy that fires an effect on every hit; the pool size is
// reported to show that steady use stops creating objects.
void playOnEveryFrame(benchmark::State& state, const std::string& path) {
    eng::Engine engine;
    content::installEffects(engine);
    engine.registerScene("S", [] { eng::SceneObject::create("Effects")->addComponent<EffectLayer>(); });
    engine.loadSceneNow("S");
    float x = 0;
    for (auto _ : state) {
        EffectLayer::play(path, {x, 0, 0});
        x = x > 5 ? 0 : x + 0.1f;
        engine.step();
    }
    state.counters["pooled"] = static_cast<double>(EffectLayer::instance()->pool(path).size());
}
BENCHMARK_CAPTURE(playOnEveryFrame, spark, EffectType::kSpark);
BENCHMARK_CAPTURE(playOnEveryFrame, smoke, EffectType::kSmoke);
BENCHMARK_CAPTURE(playOnEveryFrame, nova, EffectType::kMagicNovaBlue);

void numberText(benchmark::State& state) {
    double v = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Util::getNumberText(v));
        v = v > 1e17 ? 1 : v * 1.7 + 3;
    }
}
BENCHMARK(numberText);

}  // namespace
