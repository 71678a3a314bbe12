// A scroll view: dragging moves its content inside the viewport, clamped to the content's edges.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect.h"

namespace eng {

class RectTransform;

// Presses on elements inside the view that do not take drags themselves (buttons, images) drag
// the view; a drag that starts on a button cancels that button's click, and so does a press that
// stops the content coasting.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    // The moved object; its rectangle is what is kept covering the viewport.
    Ref<RectTransform> content;
    // The visible window; none means this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    // Keep the content covering the viewport (a smaller content sits at its pivot side).
    bool clamped = true;
    // Coasting after release; the velocity keeps this fraction per second.
    bool inertia = true;
    float decelerationRate = 0.135f;
    // What lies inside the view is drawn, and takes presses, only within the viewport: rows
    // scrolled past its edges never show over (or under) what is around the list.
    bool clipsContent = true;

    // Below this speed (content units a second) the list counts as at rest: a press on it clicks.
    static constexpr float kRestingSpeed = 20.0f;

    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {0, 0}; }
    // Whether the press in progress (or the last one) landed on the content while it coasted: that
    // press only stopped it, and clicks nothing.
    bool pressStoppedMovement() const { return pressStopped_; }
    // The content's bounds in the viewport's local space, and the viewport's own.
    Rect contentBounds() const;
    Rect viewBounds() const;
    // The viewport's rectangle in screen pixels.
    Rect viewRectOnScreen() const;
    // 0 at the bottom, 1 at the top; 1 also when the content fits.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;

protected:
    void lateUpdate() override;

private:
    RectTransform* view() const;
    Vec2 toViewLocal(Vec2 screen) const;
    // A vector in viewport units, in the units of the content's anchored position.
    Vec2 viewToContentParent(Vec2 d) const;
    // The move that brings the content back inside after moving it by `delta`.
    Vec2 clampOffset(Vec2 delta) const;
    void moveContentTo(Vec2 anchored);

    bool dragging_ = false;
    Vec2 pointerStart_{0, 0};
    Vec2 contentStart_{0, 0};
    Vec2 prevPosition_{0, 0};
    Vec2 velocity_{0, 0};
    bool pressStopped_ = false;
};

// The screen rectangle an object is drawn and pressed within: the viewports of the clipping
// scroll views and the rectangles of the masks (RectMask) around it, overlapped; none when
// nothing clips it.
std::optional<Rect> clipRectOf(const SceneObject& o);

}  // namespace eng
