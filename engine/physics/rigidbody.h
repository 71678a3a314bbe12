// Rigid bodies: mass, gravity, forces and velocities, simulated by the physics world.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

namespace physics_detail {
struct Entry;
}

enum class ForceMode {
    Force,           // newtons, for one fixed step
    Acceleration,    // like Force, ignoring mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // like Impulse, ignoring mass
};

// Moves its object with the colliders on the same object (a body without colliders does not
// simulate). A dynamic body writes its pose to the transform after every step; moving the
// transform from code teleports it. A kinematic body follows its transform and pushes dynamic
// bodies without being pushed back.
class Rigidbody : public Component {
public:
    float mass() const { return mass_; }
    void setMass(float m);
    bool isKinematic() const { return kinematic_; }
    void setIsKinematic(bool k);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool f);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    // Radians per second.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);

    // World-space force through the centre of mass, used by the next fixed step.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    bool isSleeping() const;
    void wakeUp();

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    void changed();

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vec3 velocity_{0};
    Vec3 angularVelocity_{0};
    // Accumulated until the next step: forces and impulses (already scaled by mass where asked).
    Vec3 pendingForce_{0}, pendingImpulse_{0}, pendingTorque_{0}, pendingTorqueImpulse_{0};
    physics_detail::Entry* entry_ = nullptr;
};

}  // namespace eng
