// Rigidbody component: settings, velocities and forces, read from or handed to its Bullet body.
#include "engine/physics/rigidbody.h"

#include "engine/physics/bullet_entry.h"
#include "engine/physics/physics.h"

namespace eng {

using physics_detail::fromBt;
using physics_detail::toBt;

void Rigidbody::onEnable() {
    if (auto* w = PhysicsSystem::worldOf(*this)) w->addBody(*this);
}

void Rigidbody::onDisable() {
    if (auto* w = PhysicsSystem::existingWorldOf(*this)) w->removeBody(*this);
}

void Rigidbody::onDestroy() {
    if (auto* w = PhysicsSystem::existingWorldOf(*this)) w->removeBody(*this);
}

// Setters store their value before calling this, so the world is handed the new setting; without a
// world only the stored field changes.
void Rigidbody::changed() {
    if (auto* w = PhysicsSystem::existingWorldOf(*this)) w->bodyChanged(*this);
}

void Rigidbody::setMass(float m) {
    // Bullet treats a mass of zero as a static body, so zero, negative and NaN inputs all become a
    // tiny positive mass.
    mass_ = m > 0 ? m : 1e-7f;
    changed();
}

void Rigidbody::setIsKinematic(bool k) {
    if (k == kinematic_) return;
    kinematic_ = k;
    changed();
}

void Rigidbody::setUseGravity(bool g) {
    useGravity_ = g;
    changed();
}

void Rigidbody::setDrag(float d) {
    drag_ = std::max(d, 0.0f);
    changed();
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    changed();
}

void Rigidbody::setFreezeRotation(bool f) {
    freezeRotation_ = f;
    changed();
}

Vec3 Rigidbody::velocity() const {
    // While a Bullet body exists its live value wins; the stored field answers only without one.
    if (entry_ && entry_->rigid) return fromBt(entry_->rigid->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    velocity_ = v;
    // A kinematic body only records the value: its Bullet body is left alone, so velocity() keeps
    // returning Bullet's figure.
    if (entry_ && entry_->rigid && !kinematic_) {
        entry_->rigid->setLinearVelocity(toBt(v));
        // Setting a velocity does not wake a sleeping body in Bullet, and a sleeping body is not
        // moved.
        entry_->rigid->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (entry_ && entry_->rigid) return fromBt(entry_->rigid->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    if (entry_ && entry_->rigid && !kinematic_) {
        entry_->rigid->setAngularVelocity(toBt(w));
        entry_->rigid->activate(true);
    }
}

void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
    // Flags the entry that sums are waiting; without an entry they still gather in the pending
    // fields.
    if (entry_) entry_->forcesPending = true;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += f;
            break;
        case ForceMode::Acceleration:
            // Scaled with the mass at the time of the call: mass 2 and acceleration 3 add force 6,
            // and a later setMass() does not rescale it.
            pendingForce_ += f * mass_;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += f;
            break;
        case ForceMode::VelocityChange:
            pendingImpulse_ += f * mass_;
            break;
    }
}

void Rigidbody::addTorque(const Vec3& t, ForceMode mode) {
    if (entry_) entry_->forcesPending = true;
    // Mass-free modes would need the inertia tensor; they are treated like their plain forms.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        pendingTorque_ += t;
    else
        pendingTorqueImpulse_ += t;
}

// False as well when there is no Bullet body.
bool Rigidbody::isSleeping() const { return entry_ && entry_->rigid && !entry_->rigid->isActive(); }

void Rigidbody::wakeUp() {
    if (entry_ && entry_->rigid) entry_->rigid->activate(true);
}

}  // namespace eng
