// The Bullet world behind PhysicsWorld: building shapes and bodies from components, syncing
// transforms, stepping, ray casts and contact callbacks.
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include "engine/physics/bullet_entry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace eng {

using physics_detail::Entry;
using physics_detail::Touch;
using physics_detail::fromBt;
using physics_detail::toBt;

namespace {

// Bullet cannot cast an infinite ray.
constexpr float kMaxRayLength = 100000.0f;
// Two objects start touching when a manifold point comes this close (Bullet keeps points out to
// its breaking threshold, 0.02, so a touch ends only once they are clearly apart).
constexpr float kTouchDistance = 0.001f;
// Bullet's default pools hold 4,096 manifolds and algorithms (about 4.4 MiB a world); a toy has a
// few hundred contacts at most, and Bullet takes more from the heap when a pool is full.
constexpr int kManifoldPool = 512;
constexpr int kAlgorithmPool = 512;
// The collision group of objects ray casts pass through; the ray callbacks' mask leaves it out.
constexpr int kUnseenByRays = 64;
// AllFilter has every bit set, so the exclusive or clears just bit 64 (-1 ^ 64 = -65) and rays
// still meet all other groups.
constexpr int kRayMask = btBroadphaseProxy::AllFilter ^ kUnseenByRays;
// Hulls built from render meshes keep at most about this many points: narrow-phase cost grows with
// the point count, and a few dozen points are all a pickable item needs.
constexpr int kMaxHullPoints = 42;

// The collision configuration allocates its pools in its constructor, so the sizes have to be
// ready before it is made. The remaining settings stay at Bullet's defaults.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
    return info;
}

// The convex hull of the points, reduced to about kMaxHullPoints when it keeps more.
std::unique_ptr<btConvexHullShape> hullOf(const std::vector<Vec3>& points, const Vec3& scale) {
    // Points are added without refreshing the bounds each time; one recalcLocalAabb after the loop
    // does it for all. The scale is baked into the points, which is why a change of scale needs a
    // new shape.
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : points) hull->addPoint(toBt(p * scale), false);
    hull->recalcLocalAabb();
    // Drops points inside the hull and repeated ones. A cube mesh with 24 render vertices comes
    // down to its 8 corners and returns on the next line; a finely divided sphere goes on to be
    // reduced.
    hull->optimizeConvexHull();
    if (hull->getNumPoints() <= kMaxHullPoints) return hull;
    // Support points are sampled without the margin; the reduced hull adds its own.
    btScalar margin = hull->getMargin();
    hull->setMargin(0);
    btShapeHull reduced(hull.get());
    // Fewer than four vertices cannot enclose a volume, so such a reduction is thrown away and the
    // full hull is used.
    bool built = reduced.buildHull(0) && reduced.numVertices() >= 4;
    // Restored before the test below, because the full hull may still be the one returned.
    hull->setMargin(margin);
    if (!built) return hull;
    auto small = std::make_unique<btConvexHullShape>();
    // The points are copied because `reduced` owns its vertices and goes out of scope with this
    // function.
    for (int i = 0; i < reduced.numVertices(); ++i) small->addPoint(reduced.getVertexPointer()[i], false);
    small->recalcLocalAabb();
    return small;
}

float maxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Returns the Bullet shape for a collider with the world scale baked in, or null when there is
// nothing to build; build() then leaves that collider out. The callers pass an absolute scale. The
// floors of 1e-4 keep a collider scaled to zero from giving a shape without thickness.
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, const Vec3& scale) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&c))
        return std::make_unique<btBoxShape>(toBt(glm::max(box->size() * scale * 0.5f, Vec3(1e-4f))));
    // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 under scale (1,
    // 2, 1) becomes a sphere of radius 1.
    if (auto* s = dynamic_cast<const SphereCollider*>(&c))
        return std::make_unique<btSphereShape>(std::max(s->radius() * std::max({scale.x, scale.y, scale.z}), 1e-4f));
    if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        int axis = static_cast<int>(cap->direction());
        float along = scale[axis];
        float across = axis == 0   ? maxAbs(scale.y, scale.z)
                       : axis == 1 ? maxAbs(scale.x, scale.z)
                                   : maxAbs(scale.x, scale.y);
        // Bullet wants the length between the cap centres, while height() includes both caps.
        // Radius 0.5 and height 2 under scale (1, 3, 1) along Y give r = 0.5 and straight = 6 - 1
        // = 5. A height below the two caps is clamped to 0, which leaves a sphere.
        float r = std::max(cap->radius() * across, 1e-4f);
        float straight = std::max(cap->height() * along - 2 * r, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
        return std::make_unique<btCapsuleShape>(r, straight);
    }
    if (auto* mc = dynamic_cast<const MeshCollider*>(&c)) {
        auto mesh = mc->mesh();
        // A mesh collider may be enabled before it has a mesh. It stays registered without a
        // shape, and setMesh marks the entry for another build.
        if (!mesh || mesh->positions.empty()) return nullptr;
        return hullOf(mesh->positions, scale);
    }
    return nullptr;
}

// The ray callbacks keep the compound child that was hit (Bullet reports it as the triangle index).
struct Hit {
    const btCollisionObject* object;
    float fraction;
    btVector3 normal;
    // -1 when Bullet gave no shape details. The value is copied because Bullet's LocalShapeInfo
    // need not outlive the callback.
    int child;
};

// Bullet says whether the normal is already in world space. If not, only the rotation is applied,
// since a direction must not pick up the object's position.
btVector3 worldNormal(const btCollisionWorld::LocalRayResult& r, bool inWorld) {
    return inWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
}

// Keeps the nearest hit. Returning the hit's fraction shortens the ray for the rest of the test,
// so each later report is no farther and may simply overwrite the previous one.
struct ClosestHit : btCollisionWorld::RayResultCallback {
    ClosestHit() { m_collisionFilterMask = kRayMask; }
    Hit hit{};
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
        // Both base members must be set by hand: the fraction is what Bullet culls farther objects
        // with, and hasHit() looks at m_collisionObject.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = {r.m_collisionObject, r.m_hitFraction, worldNormal(r, inWorld),
               r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1};
        return r.m_hitFraction;
    }
};

// Gathers all hits. m_closestHitFraction is returned unchanged, so it stays at 1 and the ray is
// never shortened. Hits arrive in the order Bullet visits objects; raycastAll sorts them
// afterwards.
struct AllHits : btCollisionWorld::RayResultCallback {
    AllHits() { m_collisionFilterMask = kRayMask; }
    std::vector<Hit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
        m_collisionObject = r.m_collisionObject;
        hits.push_back({r.m_collisionObject, r.m_hitFraction, worldNormal(r, inWorld),
                        r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1});
        return m_closestHitFraction;
    }
};

}  // namespace

namespace physics_detail {

// The world's dispatcher. It counts the pairs the narrow phase is asked about with an object
// awake (Bullet passes over a pair whose objects are both asleep or static, which is what keeps a
// heap at rest cheap), and keeps beside each manifold what the contact pass knows of it.
struct ContactDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    void count(bool on) {
        setNearCallback(on ? &ContactDispatcher::nearCallback : &btCollisionDispatcher::defaultNearCallback);
    }
    uint64_t tested = 0;

    // Beside Bullet's own list of manifolds and in its order (a manifold's m_index1a is its place
    // in both): the touch a manifold keeps, or whether the contact pass must look at it, because
    // it gained points since the last pass or has points but no touch. Bullet says when a
    // manifold gains its first point and loses its last, so a touch that lasts and a manifold
    // without points cost the pass nothing but a look at this list.
    struct Slot {
        Touch* touch = nullptr;
        bool look = false;
    };
    std::vector<Slot> slots;
    // Touches that lost their last manifold since the contacts were last collected.
    std::vector<Touch*> loose;

    void loosen(Touch& t) {
        if (--t.manifolds > 0 || t.loose) return;
        t.loose = true;
        loose.push_back(&t);
    }
    void gained(const btPersistentManifold& m) {
        Slot& s = slots[static_cast<size_t>(m.m_index1a)];
        if (!s.touch) s.look = true;
    }
    void emptied(const btPersistentManifold& m) {
        Slot& s = slots[static_cast<size_t>(m.m_index1a)];
        if (s.touch) loosen(*s.touch);
        s = {};
    }

    btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override {
        btPersistentManifold* m = btCollisionDispatcher::getNewManifold(a, b);
        slots.emplace_back();
        return m;
    }
    void releaseManifold(btPersistentManifold* m) override {
        const auto i = static_cast<size_t>(m->m_index1a);
        // Bullet's own clearing of the manifold then finds its slot empty.
        emptied(*m);
        btCollisionDispatcher::releaseManifold(m);
        // Bullet moved its last manifold into the released one's place.
        slots[i] = slots.back();
        slots.pop_back();
    }

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (a->isActive() || b->isActive()) ++static_cast<ContactDispatcher&>(d).tested;
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }
};

namespace {

// Bullet's hooks for a manifold's first point and its last are the process's, not a world's:
// they find the manifold's world through its objects. Objects of a Bullet world that is not one
// of ours carry no entry.
ContactDispatcher* dispatcherOf(const btPersistentManifold& m) {
    auto* e = static_cast<const Entry*>(m.getBody0()->getUserPointer());
    return e ? e->contacts : nullptr;
}
void manifoldGained(btPersistentManifold* const& m) {
    if (ContactDispatcher* d = dispatcherOf(*m)) d->gained(*m);
}
void manifoldEmptied(btPersistentManifold* const& m) {
    if (ContactDispatcher* d = dispatcherOf(*m)) d->emptied(*m);
}

}  // namespace

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{poolSizes()};
    physics_detail::ContactDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<Entry>> entries;  // registration order keeps runs repeatable
    uint64_t syncedStamp = ~uint64_t{0};          // the scene's transform stamp at the last sync
    std::unordered_map<SceneObject*, Entry*> byObject;
    // Some entry is marked dirty: the next sync looks at every entry even if nothing moved.
    bool rebuildPending = false;

    // Touching pairs, held by their entries (Entry::touching) and kept by manifolds (the
    // dispatcher's slots), only while some component listens for collisions. `contactStep`
    // counts the contact passes, `touchOrder` orders touches by when they began.
    uint64_t contactStep = 0;
    uint64_t touchOrder = 0;
    std::deque<Touch> touchStore;
    std::vector<Touch*> freeTouches;
    // Static parts moved by the current sync.
    std::vector<const btCollisionObject*> movedStatics;
    bool tracking = false;
    PhysicsWorld::StepCounts counts;
    bool delivering = false;

    // Primitive shapes by kind and size: a pile of equal items uses one shape, as Bullet's own
    // examples do, so the narrow phase reads one shape's data for all of them.
    using ShapeKey = std::tuple<int, int, float, float, float, float>;
    std::map<ShapeKey, std::weak_ptr<btCollisionShape>> sharedShapes;
    size_t pruneSharedAt = 64;

    Impl() {
        static std::once_flag hooks;
        std::call_once(hooks, [] {
            gContactStartedCallback = physics_detail::manifoldGained;
            gContactEndedCallback = physics_detail::manifoldEmptied;
        });
        // Moved static parts update their bounds themselves.
        world.setForceUpdateAllAabbs(false);
    }

    // The Bullet objects must leave the world while it still exists, and the entries, declared
    // later, would be freed before it. Bodies may outlive the world, so their back pointers are
    // cleared and bodyChanged does nothing from then on.
    ~Impl() {
        for (auto& e : entries) {
            destroyBuilt(*e);
            if (e->body) e->body->entry_ = nullptr;
        }
    }

    Entry& entryFor(SceneObject& o) {
        auto it = byObject.find(&o);
        if (it != byObject.end()) return *it->second;
        entries.push_back(std::make_unique<Entry>());
        Entry* e = entries.back().get();
        e->object = &o;
        e->contacts = &dispatcher;
        byObject[&o] = e;
        return *e;
    }

    // The collider's shape, the same one for every collider of its kind and size; hulls are each
    // their own.
    std::shared_ptr<btCollisionShape> shapeFor(const Collider& c, const Vec3& scale) {
        std::shared_ptr<btCollisionShape> made = makeShape(c, scale);
        if (!made) return nullptr;
        const int type = made->getShapeType();
        if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE)
            return made;
        auto& convex = static_cast<btConvexInternalShape&>(*made);
        const int axis = type == CAPSULE_SHAPE_PROXYTYPE ? static_cast<btCapsuleShape&>(*made).getUpAxis() : -1;
        const btVector3 dims = convex.getImplicitShapeDimensions();
        const ShapeKey key{type, axis, dims.x(), dims.y(), dims.z(), convex.getMargin()};
        std::weak_ptr<btCollisionShape>& slot = sharedShapes[key];
        if (auto existing = slot.lock()) return existing;
        slot = made;
        // Sizes that changed leave expired slots behind.
        if (sharedShapes.size() >= pruneSharedAt) {
            std::erase_if(sharedShapes, [](const auto& kv) { return kv.second.expired(); });
            pruneSharedAt = 2 * sharedShapes.size() + 64;
        }
        return made;
    }

    Entry* find(SceneObject* o) {
        auto it = byObject.find(o);
        return it == byObject.end() ? nullptr : it->second;
    }

    void destroyBuilt(Entry& e) {
        e.releasedAt = contactStep + 1;
        e.sleptThrough = e.asleepAfterStep = false;
        if (e.rigid) {
            if (e.body) {
                e.body->velocity_ = fromBt(e.rigid->getLinearVelocity());
                e.body->angularVelocity_ = fromBt(e.rigid->getAngularVelocity());
            }
            world.removeRigidBody(e.rigid.get());
            e.rigid.reset();
        }
        for (auto& s : e.statics) world.removeCollisionObject(s.get());
        e.statics.clear();
        e.shapes.clear();
        e.built.clear();
        e.compound = false;
    }

    void dropIfEmpty(Entry& e) {
        if (!e.colliders.empty() || e.body) return;
        destroyBuilt(e);
        // Its manifolds went with its built objects; its touches go without exit events.
        Entry* p = &e;
        for (const Entry::Held& h : e.touching) dropTouch(*h.touch);
        e.touching.clear();
        for (auto& other : entries)
            std::erase_if(other->touching, [this, p](const Entry::Held& h) {
                if (h.other != p) return false;
                dropTouch(*h.touch);
                return true;
            });
        byObject.erase(e.object);
        std::erase_if(entries, [p](const std::unique_ptr<Entry>& x) { return x.get() == p; });
    }

    // Position and rotation only: a Bullet transform carries no scale, so scale goes into the
    // shapes and the offsets instead.
    static btTransform poseOf(const Transform& t) {
        Vec3 p = t.position();
        return btTransform(toBt(t.rotation()), toBt(p));
    }

    // The centre is scaled first and then turned with the object. A centre of (1, 0, 0) under
    // scale 2 on an object turned 90 degrees about Y ends up 2 units along -Z from its origin.
    btTransform partPose(const Transform& t, const Collider& c, const Vec3& scale) {
        btTransform pose = poseOf(t);
        btTransform offset(btQuaternion::getIdentity(), toBt(c.center() * scale));
        return pose * offset;
    }

    void build(Entry& e) {
        destroyBuilt(e);
        e.dirty = false;
        Transform& t = e.object->transform();
        Vec3 scale = glm::abs(t.lossyScale());
        e.builtScale = scale;
        e.synced = t.localToWorld();
        if (e.colliders.empty()) return;

        Rigidbody* rb = e.body;
        if (rb) {
            btCollisionShape* shape = nullptr;
            const Collider* only = e.colliders.size() == 1 ? e.colliders[0] : nullptr;
            if (only && only->center() == Vec3(0)) {
                auto s = shapeFor(*only, scale);
                if (!s) return;
                shape = s.get();
                e.shapes.push_back(std::move(s));
                e.built.push_back(e.colliders[0]);
            } else {
                auto compound = std::make_unique<btCompoundShape>();
                for (Collider* c : e.colliders) {
                    auto s = shapeFor(*c, scale);
                    if (!s) continue;
                    compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(c->center() * scale)),
                                            s.get());
                    e.shapes.push_back(std::move(s));
                    e.built.push_back(c);
                }
                if (e.built.empty()) return;
                shape = compound.get();
                e.shapes.push_back(std::move(compound));
                e.compound = true;
            }
            float mass = rb->kinematic_ ? 0.0f : rb->mass_;
            btVector3 inertia(0, 0, 0);
            if (mass > 0) shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            info.m_startWorldTransform = poseOf(t);
            info.m_linearDamping = rb->drag_ / (1.0f + rb->drag_);
            info.m_angularDamping = rb->angularDrag_ / (1.0f + rb->angularDrag_);
            info.m_friction = 0.6f;
            info.m_restitution = 0.0f;
            e.rigid = std::make_unique<btRigidBody>(info);
            e.written = info.m_startWorldTransform;
            btRigidBody& body = *e.rigid;
            body.setUserPointer(&e);
            body.setUserIndex(-1);
            int flags = body.getCollisionFlags();
            if (rb->kinematic_) {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                body.setActivationState(DISABLE_DEACTIVATION);
            }
            if (e.built[0]->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            body.setCollisionFlags(flags);
            if (!rb->useGravity_) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (rb->freezeRotation_) body.setAngularFactor(0);
            if (!rb->kinematic_) {
                body.setLinearVelocity(toBt(rb->velocity_));
                body.setAngularVelocity(toBt(rb->angularVelocity_));
            }
            if (e.built[0]->ignoresRaycasts()) {
                // The same pairs as Bullet's own groups give, in a group the ray casts leave out.
                int mask = rb->kinematic_ ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                                          : btBroadphaseProxy::AllFilter;
                world.addRigidBody(&body, kUnseenByRays, mask);
            } else {
                world.addRigidBody(&body);
            }
            if (!rb->useGravity_) body.setGravity(btVector3(0, 0, 0));
            return;
        }

        for (Collider* c : e.colliders) {
            auto s = shapeFor(*c, scale);
            if (!s) continue;
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(s.get());
            obj->setWorldTransform(partPose(t, *c, scale));
            int flags = obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
            if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            obj->setCollisionFlags(flags);
            obj->setUserPointer(&e);
            obj->setUserIndex(static_cast<int>(e.built.size()));
            world.addCollisionObject(obj.get(), c->ignoresRaycasts() ? kUnseenByRays : btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            // Asleep, as Bullet keeps its static bodies: a pair of a sleeping body and a static
            // part is then left alone until the body wakes.
            obj->forceActivationState(ISLAND_SLEEPING);
            e.shapes.push_back(std::move(s));
            e.statics.push_back(std::move(obj));
            e.built.push_back(c);
        }
    }

    void movePose(Entry& e) {
        Transform& t = e.object->transform();
        if (e.rigid) {
            btTransform pose = poseOf(t);
            e.rigid->setWorldTransform(pose);
            e.written = pose;
            if (!e.body || !e.body->kinematic_) {
                e.rigid->setInterpolationWorldTransform(pose);
                e.rigid->activate(true);
            }
            world.updateSingleAabb(e.rigid.get());
        }
        for (size_t i = 0; i < e.statics.size(); ++i) {
            e.statics[i]->setWorldTransform(partPose(t, *e.built[i], e.builtScale));
            world.updateSingleAabb(e.statics[i].get());
            movedStatics.push_back(e.statics[i].get());
        }
        e.synced = t.localToWorld();
    }

    // Every entry is of the one scene the world belongs to.
    Scene* scene() const { return entries.empty() ? nullptr : &entries.front()->object->scene(); }
    uint64_t transformStamp() const {
        Scene* s = scene();
        return s ? s->transformStamp() : 0;
    }

    // Whether a component of the scene listens for collisions; looked for again only when the
    // scene's components change.
    bool listening() {
        Scene* s = scene();
        if (!s) return false;
        // The flag is cleared before the search, so removing the last listener also turns tracking
        // off.
        if (s->componentStamp() != listenerStamp) {
            listenerStamp = s->componentStamp();
            hasListener = false;
            for (auto& o : s->objects()) {
                for (auto& c : o->components())
                    if (dynamic_cast<CollisionListener*>(c.get())) hasListener = true;
                if (hasListener) break;
            }
        }
        return hasListener;
    }
    // Starts at all ones so that the first call does the search.
    uint64_t listenerStamp = ~uint64_t{0};
    bool hasListener = false;

    // A sleeping body on a static part that code moved would hang in the air: wake it.
    void wakeOnMovedStatics() {
        // Manifolds left from earlier steps show which bodies lay on a moved part. Both sides are
        // tested because a static part can be body 0 or body 1 of a manifold.
        auto moved = [this](const btCollisionObject* o) {
            return std::find(movedStatics.begin(), movedStatics.end(), o) != movedStatics.end();
        };
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (moved(a) && !b->isStaticObject()) const_cast<btCollisionObject*>(b)->activate();
            if (moved(b) && !a->isStaticObject()) const_cast<btCollisionObject*>(a)->activate();
        }
        movedStatics.clear();
    }

    void sync() {
        // Nothing moved and nothing was rebuilt since the last sync: the mirror is current.
        uint64_t stamp = transformStamp();
        if (stamp == syncedStamp && !rebuildPending) return;
        rebuildPending = false;
        for (auto& ep : entries) {
            Entry& e = *ep;
            if (e.dirty) {
                build(e);
                continue;
            }
            if (e.built.empty()) continue;
            Transform& t = e.object->transform();
            const Mat4& m = t.localToWorld();
            if (std::memcmp(&m, &e.synced, sizeof(Mat4)) == 0) continue;
            Vec3 scale = glm::abs(t.lossyScale());
            if (glm::any(glm::greaterThan(glm::abs(scale - e.builtScale), Vec3(1e-5f))))
                build(e);
            else
                movePose(e);
        }
        if (!movedStatics.empty()) wakeOnMovedStatics();
        syncedStamp = transformStamp();
    }

    // Turns a Bullet object and child number back into the component. With colliders A, B and C
    // where B made no shape, `built` is {A, C}, so child 1 gives C. A body without a compound uses
    // its one part, and a number out of range falls back to the first.
    Collider* colliderOf(const Entry& e, const btCollisionObject* obj, int child) const {
        if (e.built.empty()) return nullptr;
        int index = obj->getUserIndex();
        if (index < 0) index = e.compound && child >= 0 ? child : 0;
        return index < static_cast<int>(e.built.size()) ? e.built[static_cast<size_t>(index)] : e.built[0];
    }

    // Turns Bullet's fraction of the cast length into a distance: fraction 0.25 of a 40 unit ray
    // is 10. `length` must therefore be the length that was really cast, after capping.
    RaycastHit makeHit(const Ray& ray, float length, const Hit& h) const {
        RaycastHit out;
        auto* e = static_cast<Entry*>(h.object->getUserPointer());
        if (Collider* c = colliderOf(*e, h.object, h.child)) {
            out.collider = c->self<Collider>();
            out.object = c->objectRef();
        }
        if (e->rigid && e->body) out.rigidbody = e->body->self<Rigidbody>();
        out.distance = h.fraction * length;
        out.point = ray.getPoint(out.distance);
        btVector3 n = h.normal;
        // A zero normal cannot be normalized, so the direction back along the ray takes its place.
        out.normal = n.length2() > 0 ? glm::normalize(fromBt(n)) : -ray.direction;
        return out;
    }

    struct ContactEvent {
        bool enter;
        // Handles, taken before anything is told: a callback may destroy or disable anything.
        Ref<SceneObject> a, b;
        Collision aboutB;  // told to a
        Collision aboutA;  // told to b
    };
    // A step's events, kept from step to step with their contact lists so that reporting a
    // contact allocates nothing once the storage has grown; only the first `eventCount` count.
    std::vector<ContactEvent> events;
    size_t eventCount = 0;
    struct Parted {
        uint64_t order;
        Entry* a;
        Entry* b;
    };
    std::vector<Parted> parted;

    ContactEvent& nextEvent() {
        if (eventCount == events.size()) events.emplace_back();
        return events[eventCount++];
    }

    void addEvent(bool enter, Entry& a, Collider* ca, Entry& b, Collider* cb, const btPersistentManifold* m) {
        ContactEvent& ev = nextEvent();
        ev.enter = enter;
        ev.a = a.object->self();
        ev.b = b.object->self();
        describe(ev.aboutB, b, cb, a, m, false);
        describe(ev.aboutA, a, ca, b, m, true);
    }

    void describe(Collision& c, Entry& other, Collider* otherCollider, Entry& self, const btPersistentManifold* m,
                  bool otherIsBody0) {
        c.other = other.object->self();
        c.collider = otherCollider ? otherCollider->self<Collider>() : Ref<Collider>();
        c.rigidbody = other.rigid && other.body ? other.body->self<Rigidbody>() : Ref<Rigidbody>();
        Vec3 vSelf = self.rigid ? fromBt(self.rigid->getLinearVelocity()) : Vec3(0);
        Vec3 vOther = other.rigid ? fromBt(other.rigid->getLinearVelocity()) : Vec3(0);
        c.relativeVelocity = vSelf - vOther;
        c.contacts.clear();
        if (m) {
            for (int i = 0; i < m->getNumContacts(); ++i) {
                const btManifoldPoint& p = m->getContactPoint(i);
                // The manifold normal points from body1 to body0.
                Vec3 n = fromBt(p.m_normalWorldOnB);
                c.contacts.push_back(
                    {fromBt(otherIsBody0 ? p.getPositionWorldOnA() : p.getPositionWorldOnB()), otherIsBody0 ? -n : n});
            }
        }
    }

    Touch& newTouch(Entry& holder, Entry& other) {
        Touch* t;
        if (freeTouches.empty()) {
            t = &touchStore.emplace_back();
        } else {
            t = freeTouches.back();
            freeTouches.pop_back();
        }
        *t = {&holder, &other, ++touchOrder, 0, false};
        holder.touching.push_back({&other, t});
        return *t;
    }

    // Returns a touch to the store; its holder's list is the caller's to mend.
    void dropTouch(Touch& t) {
        std::erase(dispatcher.loose, &t);
        freeTouches.push_back(&t);
    }

    void forgetContacts() {
        for (auto& e : entries) e->touching.clear();
        std::fill(dispatcher.slots.begin(), dispatcher.slots.end(), physics_detail::ContactDispatcher::Slot{});
        dispatcher.loose.clear();
        touchStore.clear();
        freeTouches.clear();
    }

    // Which of a touching pair keeps the record: the one with a body, so a floor under a heap holds
    // no long list; between two bodies, the lower address.
    static std::pair<Entry*, Entry*> holderFirst(Entry* a, Entry* b) {
        bool aBody = a->rigid != nullptr, bBody = b->rigid != nullptr;
        if (aBody != bBody) return aBody ? std::pair{a, b} : std::pair{b, a};
        return a < b ? std::pair{a, b} : std::pair{b, a};
    }

    // Bullet did not work on the entry's pairs in the latest step.
    static bool quiet(const Entry& e, uint64_t step) {
        if (e.releasedAt == step) return false;
        return e.rigid ? e.sleptThrough : !e.statics.empty();
    }

    // Updates the touching pairs from Bullet's manifolds; with `report`, fills `events` with the
    // pairs that began (in manifold order) and then those that ended (in the order they began). A
    // pair starts touching when a point reaches kTouchDistance and stays touching while Bullet keeps
    // any point for it, so a body resting or rolling on another counts as one touch. A pair may
    // have several manifolds (compound shapes); its touch lasts while any of them keeps it.
    void collectContacts(bool report) {
        eventCount = 0;
        const uint64_t step = ++contactStep;
        auto& slots = dispatcher.slots;
        btPersistentManifold* const* manifolds = dispatcher.getInternalManifoldPointer();
        const size_t n = slots.size();
        // Taking contacts in silently looks at every manifold with a point.
        if (!report)
            for (size_t i = 0; i < n; ++i) slots[i] = {nullptr, manifolds[i]->getNumContacts() > 0};
        for (size_t i = 0; i < n; ++i) {
            auto& slot = slots[i];
            if (!slot.look) continue;
            btPersistentManifold* m = manifolds[i];
            const int points = m->getNumContacts();
            auto* a = static_cast<Entry*>(m->getBody0()->getUserPointer());
            auto* b = static_cast<Entry*>(m->getBody1()->getUserPointer());
            if (points == 0 || !a || !b || a == b) {
                slot.look = false;
                continue;
            }
            // A pair that slept through the step is as it was: its lack of a touch stands.
            if (report && quiet(*a, step) && quiet(*b, step)) continue;
            auto [low, high] = holderFirst(a, b);
            Touch* t = low->touchWith(high);
            if (!t) {
                bool touching = false;
                for (int j = 0; j < points && !touching; ++j)
                    touching = m->getContactPoint(j).getDistance() < kTouchDistance;
                // Near but not touching: looked at again after the next step.
                if (!touching) continue;
                t = &newTouch(*low, *high);
                if (report) {
                    const btManifoldPoint& p0 = m->getContactPoint(0);
                    addEvent(true, *a, colliderOf(*a, m->getBody0(), p0.m_index0), *b,
                             colliderOf(*b, m->getBody1(), p0.m_index1), m);
                }
            }
            slot = {t, false};
            ++t->manifolds;
        }
        // Touches no manifold keeps any more have parted.
        parted.clear();
        for (Touch* t : dispatcher.loose) {
            t->loose = false;
            if (t->manifolds > 0) continue;
            if (report) parted.push_back({t->order, t->holder, t->other});
            std::erase_if(t->holder->touching, [t](const Entry::Held& h) { return h.touch == t; });
            freeTouches.push_back(t);
        }
        dispatcher.loose.clear();
        std::sort(parted.begin(), parted.end(), [](const Parted& x, const Parted& y) { return x.order < y.order; });
        for (const Parted& p : parted) {
            Collider* ca = p.a->built.empty() ? nullptr : p.a->built[0];
            Collider* cb = p.b->built.empty() ? nullptr : p.b->built[0];
            addEvent(false, *p.a, ca, *p.b, cb, nullptr);
        }
    }
};

namespace {

// Delivers one report to the listeners on one object. An object that is gone, being destroyed or
// inactive hears nothing. Each component is checked just before its own call, because an earlier
// listener may have disabled it.
void tell(const Ref<SceneObject>& target, const Collision& c, bool enter) {
    if (!target || target->destroying() || !target->activeInHierarchy()) return;
    for (auto& comp : target->components()) {
        auto* listener = componentCast<CollisionListener>(comp.get());
        if (!listener || !comp->isActiveAndEnabled()) continue;
        // Checked again inside the guarded call, so the listener pointer is used only while its
        // component exists.
        Ref<Component> alive(comp);
        Engine::guard(enter ? "onCollisionEnter" : "onCollisionExit", [&] {
            if (!alive) return;
            if (enter)
                listener->onCollisionEnter(c);
            else
                listener->onCollisionExit(c);
        });
    }
}

}  // namespace

// Bullet worlds start with a gravity of their own, so the default from the header is set at once.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { impl_->world.setGravity(toBt(gravity_)); }

// Defined here because destroying the unique_ptr needs the full Impl, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    impl_->world.setGravity(toBt(g));
    // Bodies take the world's gravity when added; give the new one to those already there.
    for (auto& e : impl_->entries)
        if (e->rigid && e->body && e->body->useGravity_) {
            // Bullet passes a new world gravity on to awake bodies only. Sleeping ones are given
            // it here and woken, or they would hang where they rest until touched.
            e->rigid->setGravity(toBt(g));
            e->rigid->activate(true);
        }
}

size_t PhysicsWorld::colliderCount() const {
    size_t n = 0;
    for (auto& e : impl_->entries) n += e->colliders.size();
    return n;
}

void PhysicsWorld::addCollider(Collider& c) {
    Entry& e = impl_->entryFor(c.object());
    if (std::find(e.colliders.begin(), e.colliders.end(), &c) == e.colliders.end()) e.colliders.push_back(&c);
    e.dirty = true;
    impl_->rebuildPending = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    Entry* e = impl_->find(c.objectRef().get());
    if (!e || std::find(e->colliders.begin(), e->colliders.end(), &c) == e->colliders.end()) return;
    impl_->destroyBuilt(*e);
    std::erase(e->colliders, &c);
    e->dirty = true;
    impl_->rebuildPending = true;
    impl_->dropIfEmpty(*e);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (Entry* e = impl_->find(c.objectRef().get()))
        if (std::find(e->colliders.begin(), e->colliders.end(), &c) != e->colliders.end()) {
            e->dirty = true;
            impl_->rebuildPending = true;
        }
}

void PhysicsWorld::addBody(Rigidbody& b) {
    Entry& e = impl_->entryFor(b.object());
    if (e.body) return;  // one body per object; extra ones are ignored
    e.body = &b;
    b.entry_ = &e;
    // Forces added before it joined are taken by the next step.
    e.forcesPending = true;
    e.dirty = true;
    impl_->rebuildPending = true;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    Entry* e = impl_->find(b.objectRef().get());
    if (!e || e->body != &b) return;
    impl_->destroyBuilt(*e);
    e->body = nullptr;
    b.entry_ = nullptr;
    e->dirty = true;
    impl_->rebuildPending = true;
    impl_->dropIfEmpty(*e);
}

void PhysicsWorld::bodyChanged(Rigidbody& b) {
    if (!b.entry_) return;
    b.entry_->dirty = true;
    impl_->rebuildPending = true;
}

void PhysicsWorld::syncTransforms() { impl_->sync(); }

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    impl_->sync();
    float length = std::min(maxDistance, kMaxRayLength);
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    // `hit` stays as the caller left it on a miss.
    if (!(length > 0)) return false;
    btVector3 from = toBt(ray.origin), to = toBt(ray.getPoint(length));
    ClosestHit cb;
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit = impl_->makeHit(ray, length, cb.hit);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance) {
    impl_->sync();
    std::vector<RaycastHit> out;
    float length = std::min(maxDistance, kMaxRayLength);
    if (!(length > 0)) return out;
    AllHits cb;
    impl_->world.rayTest(toBt(ray.origin), toBt(ray.getPoint(length)), cb);
    // Stable, so hits at the same distance keep the order in which Bullet reported them.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
    out.reserve(cb.hits.size());
    for (const Hit& h : cb.hits) out.push_back(impl_->makeHit(ray, length, h));
    return out;
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0)) return;
    Impl& im = *impl_;
    // A listener stepping the world it is being told about would overwrite what is still told.
    if (im.delivering) return;
    im.sync();
    for (auto& e : im.entries) {
        Rigidbody* rb = e->body;
        if (!rb || !e->rigid || !e->forcesPending) continue;
        e->forcesPending = false;
        if (!rb->kinematic_) {
            btRigidBody& body = *e->rigid;
            bool any = rb->pendingForce_ != Vec3(0) || rb->pendingImpulse_ != Vec3(0) ||
                       rb->pendingTorque_ != Vec3(0) || rb->pendingTorqueImpulse_ != Vec3(0);
            if (any) {
                body.activate(true);
                body.applyCentralForce(toBt(rb->pendingForce_));
                body.applyCentralImpulse(toBt(rb->pendingImpulse_));
                body.applyTorque(toBt(rb->pendingTorque_));
                body.applyTorqueImpulse(toBt(rb->pendingTorqueImpulse_));
            }
        }
        rb->pendingForce_ = rb->pendingImpulse_ = rb->pendingTorque_ = rb->pendingTorqueImpulse_ = Vec3(0);
    }
    // Contacts are tracked only while someone listens. When listening starts, the pairs already
    // touching after the last step are taken in silently, so only contacts that begin now are news.
    bool listening = im.listening();
    if (listening && !im.tracking) im.collectContacts(false);
    if (!listening && im.tracking) im.forgetContacts();
    im.tracking = listening;
    im.counts = {};
    const uint64_t testedBefore = im.dispatcher.tested;
    im.world.stepSimulation(dt, 0);
    im.counts.pairsTested = im.dispatcher.tested - testedBefore;
    // Poses back to the transforms of dynamic bodies that moved: a body Bullet keeps awake but
    // left where it was costs no transform change (and no sync of it later).
    bool movedChildren = false;
    for (auto& e : im.entries) {
        if (!e->rigid) continue;
        // Whether the body is kinematic is read from Bullet's body, built again when that changes.
        const bool kinematic = e->rigid->isKinematicObject();
        const bool asleep = e->body && !kinematic && !e->rigid->isActive();
        e->sleptThrough = asleep && e->asleepAfterStep;
        e->asleepAfterStep = asleep;
        if (!e->body || kinematic || asleep) continue;
        const btTransform& pose = e->rigid->getWorldTransform();
        if (pose == e->written) continue;
        e->written = pose;
        Transform& t = e->object->transform();
        movedChildren = movedChildren || t.childCount() > 0;
        t.setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
        e->synced = t.localToWorld();
        ++im.counts.posesWritten;
    }
    // Those moves are the world's own: the mirror is current, and the next sync need not look
    // at every entry for them (the sync at the start of this step left nothing else pending),
    // unless a moved body carries children whose colliders follow it.
    if (!movedChildren) im.syncedStamp = im.transformStamp();
    if (!listening) return;
    im.collectContacts(true);
    im.counts.contactEvents = static_cast<int>(im.eventCount);
    im.delivering = true;
    for (size_t i = 0; i < im.eventCount; ++i) {
        const Impl::ContactEvent& ev = im.events[i];
        tell(ev.a, ev.aboutB, ev.enter);
        tell(ev.b, ev.aboutA, ev.enter);
    }
    im.delivering = false;
}

const PhysicsWorld::StepCounts& PhysicsWorld::lastStep() const { return impl_->counts; }

void PhysicsWorld::countPairs(bool on) { impl_->dispatcher.count(on); }

// ---- the system and the static API ----

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

// Creates the world on demand and gives it the gravity remembered from the last one, so a value
// set in one scene carries over to the next.
PhysicsWorld& PhysicsSystem::world() {
    if (!world_) {
        world_ = std::make_unique<PhysicsWorld>();
        world_->setGravity(gravity_);
    }
    return *world_;
}

PhysicsSystem& PhysicsSystem::of(Engine& engine) {
    if (auto* s = engine.system<PhysicsSystem>()) return *s;
    return engine.addSystem<PhysicsSystem>();
}

void PhysicsSystem::fixedStep(Engine&, float dt) {
    // Stepping alone never creates a world.
    if (world_) world_->step(dt);
}

void PhysicsSystem::sceneUnloading(Engine&, Scene&) {
    if (!world_) return;
    // Read before the world goes, as changes made through setGravity live only there. A scene that
    // made no world leaves the remembered value as it was.
    gravity_ = world_->gravity();
    world_.reset();
}

void PhysicsSystem::sceneLoaded(Engine&, Scene&) {}

PhysicsWorld* PhysicsSystem::worldOf(const Component& c) {
    auto o = c.objectRef();
    return o ? &of(o->engine()).world() : nullptr;
}

PhysicsWorld* PhysicsSystem::existingWorldOf(const Component& c) {
    auto o = c.objectRef();
    // Asks the engine directly instead of through of(), which would add the system when it is
    // absent.
    auto* s = o ? o->engine().system<PhysicsSystem>() : nullptr;
    return s ? s->existingWorld() : nullptr;
}

// Creates the system and the world when they are absent, so even reading the gravity or casting a
// ray through Physics brings a world into being.
PhysicsWorld& Physics::world() { return PhysicsSystem::of(Engine::get()).world(); }
bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    return world().raycast(ray, hit, maxDistance);
}
// For callers that only need to know whether something is in the way; the details are filled in
// and dropped.
bool Physics::raycast(const Ray& ray, float maxDistance) {
    RaycastHit hit;
    return world().raycast(ray, hit, maxDistance);
}
std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance) {
    return world().raycastAll(ray, maxDistance);
}
Vec3 Physics::gravity() { return world().gravity(); }
void Physics::setGravity(const Vec3& g) { world().setGravity(g); }
void Physics::syncTransforms() { world().syncTransforms(); }

}  // namespace eng
