// The placement of a scene object: local position, rotation and scale under a parent.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

// Only named here: the header stores references and pointers to scene objects and never needs
// their size or members.
class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    Vec3 position() const;
    void setPosition(const Vec3& p);

    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    Quat rotation() const;
    void setRotation(const Quat& q);
    // Both, in world space, as one change (what the physics writes back for a body each step).
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    // Degrees, read back in [0, 360).
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    // Angles are not stored: they become a quaternion and are worked out again on reading. Setting
    // 370 about one axis reads back as about 10, so code that counts turns must keep its own
    // total.
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    // World scale, ignoring any skew from rotated parents.
    Vec3 lossyScale() const;

    // Turns about the object's own axes (Space::Self) or the world's.
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void translate(const Vec3& delta, Space space = Space::Self);
    void lookAt(const Vec3& target, const Vec3& worldUp = kUp);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    const Mat4& localToWorld() const;
    // Inverts the matrix on every call, so keep the result when converting many points. A world
    // scale of 0 on an axis leaves the matrix without an inverse.
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    // Directions are only rotated: neither position nor scale enters, so the length stays as it
    // was, unlike a point's distance under a scaled parent.
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    Ref<SceneObject> parentRef() const;
    // Reparents; with keepWorld the world position, rotation and scale stay as they were.
    void setParent(SceneObject* parent, bool keepWorld = true);
    void setParent(const Ref<SceneObject>& parent, bool keepWorld = true) { setParent(parent.get(), keepWorld); }
    int childCount() const { return static_cast<int>(children_.size()); }
    Ref<SceneObject> child(int index) const;
    // The live list, not a copy: a loop that adds, removes or reorders children must run over a
    // copy of its own.
    const std::vector<SceneObject*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }
    // A descendant by name, or a slash-separated path of names.
    Ref<SceneObject> find(std::string_view path) const;
    bool isChildOf(const SceneObject& ancestor) const;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    void markDirty() const;
    std::vector<SceneObject*>& siblings() const;

    SceneObject& owner_;
    // Plain pointers, here and in children_: this class does not keep the parent or the children
    // alive through them.
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_{0, 0, 0};
    // The real part comes first, so this is the identity rotation.
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    // Mutable, so that const methods such as markDirty() can change the cached state. The flag
    // starts true because the identity here has not been computed from the fields.
    mutable Mat4 world_{1.0f};
    mutable bool dirty_ = true;
};

}  // namespace eng
