// Collider components: registration with the scene's physics world and shape setters.
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace eng {

// This is the one callback that may create the world. Leaving and changing look up an existing
// one, so tearing down a scene doesn't build a world just to leave it.
void Collider::onEnable() {
    if (auto* w = PhysicsSystem::worldOf(*this)) w->addCollider(*this);
}

void Collider::onDisable() {
    if (auto* w = PhysicsSystem::existingWorldOf(*this)) w->removeCollider(*this);
}

// A collider that onDisable already took out is no longer listed, and removeCollider then returns
// without touching the entry.
void Collider::onDestroy() {
    if (auto* w = PhysicsSystem::existingWorldOf(*this)) w->removeCollider(*this);
}

// The entry is marked as a whole and rebuilt at the next sync, so several setters in a row cost
// one rebuild.
void Collider::changed() {
    if (auto* w = PhysicsSystem::existingWorldOf(*this)) w->colliderChanged(*this);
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

// Disabled bodies are passed over, so the first enabled one is returned, or an empty reference
// when there is none.
Ref<Rigidbody> Collider::attachedRigidbody() const {
    auto owner = objectRef();
    if (!owner) return {};
    for (auto& b : owner->getComponents<Rigidbody>())
        if (b->isActiveAndEnabled()) return b;
    return {};
}

void BoxCollider::setSize(const Vec3& s) {
    // The sign is dropped here: a size of (-2, 1, 1) gives the same box as (2, 1, 1).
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
