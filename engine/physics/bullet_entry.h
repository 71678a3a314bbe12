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

// Everything the world keeps for one scene object: its registered colliders and body, and what
// was built from them. Bullet objects point back here through their user pointer; the user index
// is the collider's position in `built` for static parts, -1 for a body. What the contact pass
// reads for each of thousands of manifolds comes first, in one cache line.
struct alignas(64) Entry {
    // An object this one touches, kept on one of the pair only (see holderFirst): `seen` is the
    // last step that found them touching, `order` when the touch began.
    struct Touch {
        Entry* other;
        uint64_t seen;
        uint64_t order;
    };

    std::vector<Touch> touching;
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

    Touch* touchWith(const Entry* other) {
        for (Touch& t : touching)
            if (t.other == other) return &t;
        return nullptr;
    }
};

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace eng::physics_detail
