// The physics world of the loaded scene: ray casts, stepping and collision callbacks.
#pragma once

#include <atomic>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/ray.h"

namespace eng {

class Collider;
class Rigidbody;

struct RaycastHit {
    Ref<SceneObject> object;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Vec3 point{0};
    Vec3 normal{0};
    // Along the ray from its origin.
    float distance = 0;
};

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};  // pointing from the other object towards this one
};

// What a listener is told about the object it started touching.
struct Collision {
    Ref<SceneObject> other;
    Ref<Collider> collider;    // the other object's collider
    Ref<Rigidbody> rigidbody;  // the other object's body, if any
    Vec3 relativeVelocity{0};
    std::vector<ContactPoint> contacts;
};

// Implemented by components that want to hear about contacts of their object's colliders.
// onCollisionEnter is raised once when two objects start touching (at least one with a
// dynamic body), on both objects, after the step; onCollisionExit when they part.
// While no component of its scene listens, a world skips contact tracking.
class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
};

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// Bullet-backed world. Transforms moved by code are read into it before every query and step.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);

    // The closest hit within `maxDistance` (an infinite distance is capped at 100,000 units).
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance);
    // Every collider hit within `maxDistance`, nearest first.
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfiniteDistance);
    // One fixed step: sync transforms, apply forces, simulate, write poses back, raise contacts.
    void step(float dt);
    // Reads moved transforms and rebuilt shapes into the world.
    void syncTransforms();

    size_t colliderCount() const;

    // What the latest step did, for tests of what its cost depends on.
    struct StepCounts {
        // Pairs of overlapping bounds with an object awake, which the narrow phase works on
        // (pairs of sleeping or static objects are passed over); counted only after countPairs.
        uint64_t pairsTested = 0;
        // Bodies whose new pose was written to their transform.
        int posesWritten = 0;
        // Collision enter and exit events raised.
        int contactEvents = 0;
    };
    const StepCounts& lastStep() const;
    // Counting the narrow phase's pairs costs a look at both objects of every pair Bullet keeps,
    // a few percent of a step in a large pile: off unless a test asks for it.
    void countPairs(bool on);

    // Registration, by the components.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void bodyChanged(Rigidbody& b);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0, -9.81f, 0};
};

// One world per loaded scene, stepped in the engine's fixed steps (frame phase 4). The world is
// made when the scene first needs one (a collider, a body, a query), so scenes without physics and
// shutdown pay nothing for it.
class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    // The engine's physics system, added on first use.
    static PhysicsSystem& of(Engine& engine);
    // The world of a component's scene, made if needed (registration is what first needs one);
    // null once its object is gone.
    static PhysicsWorld* worldOf(const Component& c);
    // The same only if that world exists already: leaving or changing needs none.
    static PhysicsWorld* existingWorldOf(const Component& c);

    PhysicsWorld& world();
    // Null until the loaded scene first needs a world.
    PhysicsWorld* existingWorld() { return world_.get(); }
    void fixedStep(Engine&, float dt) override;
    void sceneUnloading(Engine&, Scene&) override;
    void sceneLoaded(Engine&, Scene&) override;
    std::string_view name() const override { return "physics"; }
    unsigned phases() const override { return kFixedStep | kSceneChange; }

private:
    std::unique_ptr<PhysicsWorld> world_;
    // Kept across scenes: a set gravity outlives the world it was set on.
    Vec3 gravity_{0, -9.81f, 0};
};

// Queries on the running engine's scene world.
struct Physics {
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance);
    static bool raycast(const Ray& ray, float maxDistance = kInfiniteDistance);
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfiniteDistance);
    static Vec3 gravity();
    static void setGravity(const Vec3& g);
    static void syncTransforms();
    static PhysicsWorld& world();
};

}  // namespace eng
