/*
 * Keeps an object's local placement and derives its world placement on demand. The local setters
 * mark the object and its descendants dirty, and localToWorld() rebuilds the cached matrix at the
 * next read, parents first. setPosition() and setRotation() convert through the parent and end in
 * the local setters. Reparenting and reordering edit the child and root lists and tell the scene.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace eng {

// localToWorld() cleans the parent before the child, so a dirty transform cannot have a clean
// descendant and the walk can stop there. The scene's stamp goes up even then.
void Transform::markDirty() const {
    ++owner_.scene().transformStamp_;
    if (dirty_) return;  // descendants are already dirty too
    dirty_ = true;
    for (SceneObject* c : children_) c->transform().markDirty();
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    // Cleared so that markDirty() does not return early and the walk reaches the children even
    // when this transform was already dirty.
    dirty_ = false;
    markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    dirty_ = false;
    markDirty();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    // Under a parent each value goes through its own world setter; a root's local values are its
    // world values, so one marking covers both.
    if (parent_) {
        setPosition(p);
        setRotation(q);
        return;
    }
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    markDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Translation * rotation * scale, built in place rather than by two matrix products.
        Mat4 local = glm::mat4_cast(localRotation_);
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = Vec4(localPosition_, 1.0f);
        // The recursion brings the parent up to date first. An unrotated parent at x = 1 with
        // scale 2 puts a child at local x = 3 at 1 + 2 * 3 = 7.
        world_ = parent_ ? parent_->transform().localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->transform().inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->transform().rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->transform().rotation()) * q : q);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->transform().lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1.0f)); }

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    Quat q = quatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    Quat q = angleAxis(degrees, axis);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::translate(const Vec3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    // quatLookAtLH points +z along dir, matching our forward axis.
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

Ref<SceneObject> Transform::parentRef() const { return parent_ ? parent_->self() : Ref<SceneObject>(); }

std::vector<SceneObject*>& Transform::siblings() const {
    return parent_ ? parent_->transform().children_ : owner_.scene().roots_;
}

void Transform::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent == &owner_ || (parent && parent->transform().isChildOf(owner_))) return;  // no cycles
    // Read before parent_ changes, since all three are computed through the current parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    // siblings() follows parent_: the old list here, the new one after the assignment.
    auto& from = siblings();
    std::erase(from, &owner_);
    owner_.scene().hierarchyChanged();
    parent_ = parent;
    siblings().push_back(&owner_);

    if (keepWorld) {
        Vec3 parentScale = parent_ ? parent_->transform().lossyScale() : Vec3(1.0f);
        // Divides by the parent's size, then applies its sign: world scale 6 under -2 gives 6 / 2
        // * -1 = -3. A zero parent scale gives 0, not infinity.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-9f)) * glm::sign(parentScale);
        localRotation_ = parent_ ? glm::inverse(parent_->transform().rotation()) * worldRot : worldRot;
        localPosition_ = parent_ ? parent_->transform().inverseTransformPoint(worldPos) : worldPos;
    }
    dirty_ = false;
    markDirty();
    owner_.hierarchyChanged();
}

Ref<SceneObject> Transform::child(int index) const {
    if (index < 0 || index >= childCount()) throw Error("Transform child out of bounds");
    return children_[static_cast<size_t>(index)]->self();
}

int Transform::siblingIndex() const {
    auto& s = siblings();
    return static_cast<int>(std::find(s.begin(), s.end(), &owner_) - s.begin());
}

// The index counts places with this object taken out: moving A to 2 in A, B, C leaves B, C and
// inserts at the end. The clamp lets setAsLastSibling() pass the full count.
void Transform::setSiblingIndex(int index) {
    auto& s = siblings();
    std::erase(s, &owner_);
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, &owner_);
    owner_.scene().hierarchyChanged();
}

void Transform::setAsLastSibling() { setSiblingIndex(static_cast<int>(siblings().size())); }

// Each name is matched against direct children only, and the first match is followed with no
// return to try another. An empty path gives this object, and "arm/" finds what "arm" does.
Ref<SceneObject> Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (SceneObject* c : at->children_) {
            if (c->name() == name) {
                next = &c->transform();
                break;
            }
        }
        if (!next) return {};
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at->owner_.self();
}

// Any depth counts, but an object is not its own child, so setParent() tests that case separately.
bool Transform::isChildOf(const SceneObject& ancestor) const {
    for (SceneObject* p = parent_; p; p = p->transform().parent_)
        if (p == &ancestor) return true;
    return false;
}

}  // namespace eng
