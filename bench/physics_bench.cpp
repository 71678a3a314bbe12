// A physics step with 300 dynamic bodies on a floor, 1,000 ray casts against 300 colliders, and
// the peer load through the engine beside raw Bullet.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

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

// The peer load: N boxes (in triples, as match three drops them), turned and pushed once as they
// start, fall on a floor, one ray is cast a frame, for 600 frames; once through the engine's
// components with a collision listener on every box, and once on Bullet alone, with the same world
// settings, timed in CPU seconds.
constexpr int kPeerIterations3000 = 5;

// The peer load runs on one thread: its CPU time, unlike the clock on the wall, does not grow
// while the machine's other work holds the processor.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

namespace peer {

constexpr int kFrames = 600;
constexpr float kStep = 0.02f;
constexpr float kHalf = 0.4f;

Vec3 dropPoint(int i) {
    int layer = i / 100, cell = i % 100;
    return {float(cell % 10) * 1.2f - 5.4f, 1.0f + float(layer) * 1.2f, float(cell / 10) * 1.2f - 5.4f};
}

// Each box's own turn, in degrees.
Vec3 turnOf(int i) { return {float(i * 7 % 90), float(i * 13 % 360), float(i * 29 % 90)}; }
const Vec3 kPush{0, 0, 50};

// Counts the contacts its box starts, as a game's listener would look at them.
class Listener : public Component, public CollisionListener {
public:
    int began = 0;
    void onCollisionEnter(const Collision& c) override { began += c.other ? 1 : 0; }
};

Ray frameRay(int frame) {
    float x = float(frame % 11) - 5.0f, z = float(frame % 7) - 3.0f;
    return Ray(Vec3(x, 50, z), Vec3(0, -1, 0));
}

// The peer load through the engine, a frame at a time.
class EnginePeer {
public:
    explicit EnginePeer(int bodies) {
        EngineConfig config;
        config.frameTime = kStep;
        engine_ = std::make_unique<Engine>(config);
        engine_->registerScene("Peer", [bodies] {
            auto floor = SceneObject::create("Floor");
            floor->transform().setPosition({0, -0.5f, 0});
            floor->addComponent<BoxCollider>()->setSize({60, 1, 60});
            for (int i = 0; i < bodies; ++i) {
                auto o = SceneObject::create("Box");
                o->transform().setPosition(dropPoint(i));
                o->transform().setEulerAngles(turnOf(i));
                o->addComponent<BoxCollider>()->setSize(Vec3(2 * kHalf));
                o->addComponent<Rigidbody>()->addForce(kPush);
                o->addComponent<Listener>();
            }
        });
        engine_->loadSceneNow("Peer");
    }
    void frame(int f) {
        RaycastHit hit;
        hits_ += Physics::raycast(frameRay(f), hit) ? 1 : 0;
        engine_->step();
    }
    ~EnginePeer() { benchmark::DoNotOptimize(hits_); }

private:
    std::unique_ptr<Engine> engine_;
    int hits_ = 0;
};

// The same load on Bullet alone, with the same world settings.
class RawPeer {
public:
    explicit RawPeer(int bodies) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // The floor as Bullet's own examples make one: a body without mass.
        floor_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world_.addRigidBody(&floor_);
        btVector3 inertia;
        boxShape_.calculateLocalInertia(1, inertia);
        for (int i = 0; i < bodies; ++i) {
            Vec3 p = dropPoint(i);
            Quat q = quatFromEuler(turnOf(i));
            states_.push_back(std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z))));
            btRigidBody::btRigidBodyConstructionInfo info(1, states_.back().get(), &boxShape_, inertia);
            info.m_friction = 0.6f;
            info.m_angularDamping = 0.05f / 1.05f;
            boxes_.push_back(std::make_unique<btRigidBody>(info));
            world_.addRigidBody(boxes_.back().get());
            boxes_.back()->applyCentralForce(btVector3(kPush.x, kPush.y, kPush.z));
        }
    }
    void frame(int f) {
        Ray r = frameRay(f);
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * 100000.0f;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world_.rayTest(from, to, cb);
        hits_ += cb.hasHit() ? 1 : 0;
        world_.stepSimulation(kStep, 0);
    }
    ~RawPeer() {
        for (auto& b : boxes_) world_.removeRigidBody(b.get());
        world_.removeRigidBody(&floor_);
        benchmark::DoNotOptimize(hits_);
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    btBoxShape floorShape_{btVector3(30, 0.5f, 30)};
    btRigidBody floor_{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape_)};
    btBoxShape boxShape_{btVector3(kHalf, kHalf, kHalf)};
    std::vector<std::unique_ptr<btDefaultMotionState>> states_;
    std::vector<std::unique_ptr<btRigidBody>> boxes_;
    int hits_ = 0;
};

// CPU seconds of `fn`, added to `total`.
template <class Fn>
void timed(double& total, Fn&& fn) {
    const double begin = cpuSeconds();
    fn();
    total += cpuSeconds() - begin;
}

// One side alone, from building its world to taking it down.
template <class Peer>
double alone(int bodies) {
    double spent = 0;
    timed(spent, [&] {
        Peer peer(bodies);
        for (int f = 0; f < kFrames; ++f) peer.frame(f);
    });
    return spent;
}

struct Paired {
    double engine = 0, raw = 0;
};

// Both sides at once, a stretch of frames at a time, taking turns at going first: what the
// machine's other work takes from a stretch falls on both sides alike, so their ratio holds
// steady. A stretch is long enough that each side's data is back in the caches for most of it.
constexpr int kStretch = 20;

Paired interleaved(int bodies) {
    Paired spent;
    std::unique_ptr<EnginePeer> e;
    std::unique_ptr<RawPeer> r;
    timed(spent.engine, [&] { e = std::make_unique<EnginePeer>(bodies); });
    timed(spent.raw, [&] { r = std::make_unique<RawPeer>(bodies); });
    auto engineStretch = [&](int from) {
        timed(spent.engine, [&] {
            for (int f = from; f < std::min(from + kStretch, kFrames); ++f) e->frame(f);
        });
    };
    auto rawStretch = [&](int from) {
        timed(spent.raw, [&] {
            for (int f = from; f < std::min(from + kStretch, kFrames); ++f) r->frame(f);
        });
    };
    for (int from = 0, turn = 0; from < kFrames; from += kStretch, ++turn) {
        if (turn % 2) rawStretch(from);
        engineStretch(from);
        if (turn % 2 == 0) rawStretch(from);
    }
    timed(spent.raw, [&] { r.reset(); });
    timed(spent.engine, [&] { e.reset(); });
    return spent;
}

}  // namespace peer

// vs_raw is the median of the iterations' ratios, each from one interleaved run of both sides.
// At 3,000 bodies a run makes kPeerIterations3000 of them; the brief run of the tests makes one.
void BM_PeerLoad(benchmark::State& state) {
    int bodies = static_cast<int>(state.range(0));
    double rawTotal = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const peer::Paired spent = peer::interleaved(bodies);
        rawTotal += spent.raw;
        ratios.push_back(spent.engine / spent.raw);
        state.SetIterationTime(spent.engine);
    }
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    state.counters["raw_ms"] = rawTotal * 1000 / double(n);
    state.counters["vs_raw"] = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
}
BENCHMARK(BM_PeerLoad)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each side alone, once, for timing the two as whole processes side by side.
void BM_PeerLoadThroughEngine(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(peer::alone<peer::EnginePeer>(static_cast<int>(state.range(0))));
}
void BM_PeerLoadOnRawBullet(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(peer::alone<peer::RawPeer>(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PeerLoadThroughEngine)->Arg(300)->Arg(3000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerLoadOnRawBullet)->Arg(300)->Arg(3000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The brief run of the tests asks for the least time there is.
bool briefRun(int argc, char** argv) {
    const std::string flag = "--benchmark_min_time=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(flag, 0) == 0) return std::atof(arg.c_str() + flag.size()) < 0.01;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int iterations = briefRun(argc, argv) ? 1 : kPeerIterations3000;
    benchmark::RegisterBenchmark("BM_PeerLoad", BM_PeerLoad)
        ->Arg(3000)
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
