// Collider components: registration with the scene's physics world and shape setters.
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace eng {

namespace {
// The scene's world, made if needed: registration is what first needs one.
PhysicsWorld* worldIfAny() {
    Engine* e = Engine::current();
    return e ? &PhysicsSystem::of(*e).world() : nullptr;
}
// The world only if there is one already: leaving or changing needs none.
PhysicsWorld* existingWorld() {
    Engine* e = Engine::current();
    auto* s = e ? e->system<PhysicsSystem>() : nullptr;
    return s ? s->existingWorld() : nullptr;
}
}  // namespace

void Collider::onEnable() {
    if (auto* w = worldIfAny()) w->addCollider(*this);
}

void Collider::onDisable() {
    if (auto* w = existingWorld()) w->removeCollider(*this);
}

void Collider::onDestroy() {
    if (auto* w = existingWorld()) w->removeCollider(*this);
}

void Collider::changed() {
    if (auto* w = existingWorld()) w->colliderChanged(*this);
}

void Collider::setCenter(const Vec3& c) {
    center_ = c;
    changed();
}

void Collider::setIsTrigger(bool t) {
    trigger_ = t;
    changed();
}

void Collider::setIgnoresRaycasts(bool ignore) {
    ignoresRaycasts_ = ignore;
    changed();
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    auto owner = objectRef();
    if (!owner) return {};
    for (auto& b : owner->getComponents<Rigidbody>())
        if (b->isActiveAndEnabled()) return b;
    return {};
}

void BoxCollider::setSize(const Vec3& s) {
    size_ = glm::abs(s);
    changed();
}

void SphereCollider::setRadius(float r) {
    radius_ = std::abs(r);
    changed();
}

void CapsuleCollider::setRadius(float r) {
    radius_ = std::abs(r);
    changed();
}

void CapsuleCollider::setHeight(float h) {
    height_ = std::abs(h);
    changed();
}

void CapsuleCollider::setDirection(Axis a) {
    direction_ = a;
    changed();
}

void MeshCollider::setMesh(std::shared_ptr<const Mesh> m) {
    mesh_ = std::move(m);
    changed();
}

}  // namespace eng
