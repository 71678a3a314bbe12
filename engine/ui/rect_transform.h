// The rectangle of a UI element: anchors in its parent's rectangle, a pivot and a size.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect.h"

namespace eng {

// Sits next to the object's Transform and drives it: the transform's local position is the pivot,
// relative to the parent's pivot, so the world position of an element under a screen canvas is
// its pivot in screen pixels. The transform stays the one source of truth for placement: the
// anchored position is derived from it, so moving the object through its transform (following a
// 3D object, tweens) keeps working and is reflected here.
//
// A parent without a RectTransform counts as an empty rectangle at its origin.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // The object's RectTransform, added when missing.
    static RectTransform& require(SceneObject& object);
    // Null when the object has none.
    static RectTransform* of(SceneObject& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Changing anchors, pivot or size keeps the anchored position; the rectangle moves with them.
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);

    // The pivot relative to the anchor reference point in the parent's rectangle.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    Vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(const Vec3& p);

    // Edges relative to the anchors: the lower-left and upper-right corners.
    Vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
    Vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2(1) - pivot_); }
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    // Makes the rectangle `size` long on the axis, whatever the anchors' spread.
    void setSizeWithCurrentAnchors(Axis axis, float size);

    // In the object's local space: the pivot is the origin.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // World corners: bottom left, top left, top right, bottom right (screen pixels under a screen canvas).
    std::array<Vec3, 4> worldCorners() const;
    // The axis-aligned box around the world corners.
    Rect worldRect() const;
    // True when the world point (z ignored) lies inside the rectangle, rotation and scale included.
    bool containsWorldPoint(Vec2 p) const;

    // The parent's rectangle in the parent's local space (empty when it has no RectTransform).
    Rect parentRect() const;

    // Moves the object under `parent` (local values kept) so that it and every descendant keep
    // their anchored positions: edges anchored to the parent follow the new parent's rectangle.
    void reparent(const Ref<SceneObject>& parent);

private:
    struct Saved {
        RectTransform* rt;
        Vec2 anchored;
    };
    Vec2 anchorReference() const;
    // Runs a change of this rectangle and keeps every descendant's anchored position.
    template <class F>
    void reshape(F&& change);
    static void collect(SceneObject& o, std::vector<Saved>& out);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace eng
