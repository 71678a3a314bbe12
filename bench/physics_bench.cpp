// A physics step with 300 dynamic bodies on a floor, and 1,000 ray casts against 300 colliders.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace eng;

struct Scene300 {
    explicit Scene300(bool dynamic) {
        engine.registerScene("Bench", [dynamic] {
            auto floor = SceneObject::create("Floor");
            floor->transform().setPosition({0, -0.5f, 0});
            floor->addComponent<BoxCollider>()->setSize({60, 1, 60});
            for (int i = 0; i < 300; ++i) {
                auto o = SceneObject::create("Item");
                // A 15 x 20 grid, a little apart, in three layers of heights.
                o->transform().setPosition(
                    {float(i % 15) * 1.5f - 10.5f, 0.5f + float(i % 3) * 1.2f, float(i / 15) * 1.5f - 14.0f});
                o->transform().setEulerAngles({float(i * 7 % 30), float(i * 13 % 360), 0});
                if (i % 2)
                    o->addComponent<SphereCollider>()->setRadius(0.45f);
                else
                    o->addComponent<BoxCollider>()->setSize({0.8f, 0.8f, 0.8f});
                if (dynamic) o->addComponent<Rigidbody>();
            }
        });
        engine.loadSceneNow("Bench");
    }
    Engine engine;
};

void BM_Step300BodiesOnAFloor(benchmark::State& state) {
    Scene300 s(true);
    PhysicsWorld& world = Physics::world();
    // Let them fall and settle partly, as they would after a level starts.
    for (int i = 0; i < 25; ++i) world.step(0.02f);
    for (auto _ : state) world.step(0.02f);
}
BENCHMARK(BM_Step300BodiesOnAFloor)->Unit(benchmark::kMillisecond);

void BM_1000RaycastsAgainst300Colliders(benchmark::State& state) {
    Scene300 s(false);
    PhysicsWorld& world = Physics::world();
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        float x = float(i % 40) * 0.6f - 12.0f, z = float(i / 40) * 1.2f - 15.0f;
        rays.emplace_back(Vec3(x, 10, z - 5), Vec3(0, -1, 0.4f));
    }
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            RaycastHit hit;
            hits += world.raycast(r, hit) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_1000RaycastsAgainst300Colliders)->Unit(benchmark::kMillisecond);

}  // namespace
