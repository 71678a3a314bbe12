// Colliders: box, sphere, capsule and convex mesh shapes, with or without a rigid body.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace eng {

class Rigidbody;

// A collider takes part in the physics world while it is enabled on an active object. Without an
// enabled Rigidbody on the same object it is static: it follows its transform (also as the child
// of a moving object) and is never moved by physics. Shapes are scaled by the object's world scale.
// Changing a shape through its setters rebuilds it before the next query or step.
class Collider : public Component {
public:
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& c);
    // Passes through bodies (no contact response) but is still seen by ray casts.
    bool isTrigger() const { return trigger_; }
    void setIsTrigger(bool t);
    // Felt by bodies but passed through by ray casts, like an invisible guard rail.
    bool ignoresRaycasts() const { return ignoresRaycasts_; }
    void setIgnoresRaycasts(bool ignore);

    // The body this collider belongs to, if any.
    Ref<Rigidbody> attachedRigidbody() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // Tells the world to rebuild this collider's shape.
    void changed();

private:
    Vec3 center_{0, 0, 0};
    bool trigger_ = false;
    bool ignoresRaycasts_ = false;
};

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(const Vec3& s);

private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    float radius() const { return radius_; }
    void setRadius(float r);
    // The whole length, caps included.
    float height() const { return height_; }
    void setHeight(float h);
    Axis direction() const { return direction_; }
    void setDirection(Axis a);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

// The convex hull of a mesh's vertices (concave meshes are treated as their hull).
class MeshCollider : public Collider {
public:
    std::shared_ptr<const Mesh> mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> m);

private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace eng
