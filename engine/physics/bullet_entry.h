// Inside the physics folder only: how an object's colliders and body live in the Bullet world.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class SceneObject;
class Collider;
class Rigidbody;
}  // namespace eng

namespace eng::physics_detail {

struct Entry;
struct ContactDispatcher;

// Two objects that touch, kept on one of the pair only (see holderFirst). It lasts while some
// manifold with a point keeps it; `order` is when it began.
struct Touch {
    Entry* holder = nullptr;
    Entry* other = nullptr;
    uint64_t order = 0;
    int manifolds = 0;
    // Waiting in the world's list of touches that may have parted.
    bool loose = false;
};

// Everything the world keeps for one scene object: its registered colliders and body, and what
// was built from them. Bullet objects point back here through their user pointer; the user index
// is the collider's position in `built` for static parts, -1 for a body. What the contact pass
// reads for a manifold it looks at comes first, in one cache line.
struct alignas(64) Entry {
    // The touches this entry holds, by the other object, which is what a lookup compares.
    struct Held {
        Entry* other;
        Touch* touch;
    };
    std::vector<Held> touching;
    std::unique_ptr<btRigidBody> rigid;
    Rigidbody* body = nullptr;
    // The contact step in which the built objects were last taken out of the world.
    uint64_t releasedAt = 0;
    // The body slept through the latest step (asleep before and after it): Bullet left its
    // manifolds as they were. Static parts count as quiet unless built again since.
    bool sleptThrough = false;
    bool asleepAfterStep = false;
    // The body may hold forces for the next step (set by the body's force calls and when it
    // joins), so a step need not look at every body's component for them.
    bool forcesPending = false;
    // The world's dispatcher, for Bullet's hooks on a manifold's first and last point.
    ContactDispatcher* contacts = nullptr;

    SceneObject* object = nullptr;
    std::vector<Collider*> colliders;

    bool dirty = true;
    // Box, sphere and capsule shapes are shared with other entries of the same size.
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    bool compound = false;
    // Colliders in the order of the built parts (static objects or compound children).
    std::vector<Collider*> built;
    Mat4 synced{0.0f};
    // The body's pose as last written to or read from the transform.
    btTransform written = btTransform::getIdentity();
    Vec3 builtScale{1.0f};

    Touch* touchWith(const Entry* other) const {
        for (const Held& h : touching)
            if (h.other == other) return h.touch;
        return nullptr;
    }
};

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace eng::physics_detail
