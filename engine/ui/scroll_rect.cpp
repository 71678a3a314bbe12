// Scroll view dragging, clamping and coasting.
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// Moves a content rectangle behind a viewport by pointer drag, then lets it coast. A drag records
// its starting points, each drag event places the content from them, and lateUpdate measures the
// speed while dragging and spends it after release. Dragging and coasting both go through
// moveContentTo, which applies the axis locks and the clamp; setVerticalNormalizedPosition writes
// the position directly. The function here answers a separate question, overlapping the clipping
// rectangles of an object's ancestors; the object's own scroll view or mask does not count.
std::optional<Rect> clipRectOf(const SceneObject& o) {
    std::optional<Rect> clip;
    for (const SceneObject* up = o.transform().parent(); up; up = up->transform().parent()) {
        if (!up->activeInHierarchy()) continue;
        for (auto& s : up->getComponents<ScrollRect>()) {
            if (!s->enabled() || !s->clipsContent) continue;
            const Rect view = s->viewRectOnScreen();
            // No value means unclipped, so the first rectangle is taken whole and later ones only
            // shrink it.
            clip = clip ? clip->intersection(view) : view;
        }
        for (auto& m : up->getComponents<RectMask>()) {
            auto rt = up->getComponent<RectTransform>();
            if (!m->enabled() || !rt) continue;
            const Rect mask = rt->worldRect();
            clip = clip ? clip->intersection(mask) : mask;
        }
    }
    return clip;
}

Rect ScrollRect::viewRectOnScreen() const { return view()->worldRect(); }

RectTransform* ScrollRect::view() const {
    if (auto* v = viewport.get()) return v;
    return &RectTransform::require(object());
}

Vec2 ScrollRect::toViewLocal(Vec2 screen) const {
    const Transform& t = view()->transform();
    // Screen pixels serve as world x and y; the depth comes from the viewport itself, so the point
    // lies level with it.
    Vec3 p = t.inverseTransformPoint({screen.x, screen.y, t.position().z});
    return {p.x, p.y};
}

Rect ScrollRect::viewBounds() const { return view()->rect(); }

Rect ScrollRect::contentBounds() const {
    RectTransform* c = content.get();
    if (!c) return {};
    const Transform& vt = view()->transform();
    auto corners = c->worldCorners();
    // Starting from infinities lets the first corner set both ends. Taking the extremes of all
    // corners gives an axis-aligned box even when the content is rotated against the viewport.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (auto& w : corners) {
        Vec3 p = vt.inverseTransformPoint(w);
        lo = glm::min(lo, Vec2(p.x, p.y));
        hi = glm::max(hi, Vec2(p.x, p.y));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Works in viewport space, one axis at a time. With a view of 0 to 100 and content of 0 to 300, a
// delta of 20 puts the low edge at 20, inside the view, so the result is -20.
Vec2 ScrollRect::clampOffset(Vec2 delta) const {
    Rect vb = viewBounds();
    Rect cb = contentBounds();
    Vec2 cmin = cb.min() + delta, cmax = cb.max() + delta;
    Vec2 pivot = content ? content->pivot() : Vec2(0.5f);
    Vec2 off{0, 0};
    for (int i = 0; i < 2; ++i) {
        if ((i == 0 && !horizontal) || (i == 1 && !vertical)) continue;
        float excess = vb.size()[i] - cb.size()[i];
        float lo = cmin[i], hi = cmax[i];
        // Content smaller than the view is padded to the view's size, split by the pivot. A height
        // of 40 in a view of 100 with pivot 1 pads 60 below, so it rests at 60 to 100, against the
        // top.
        if (excess > 0) {
            lo -= excess * pivot[i];
            hi += excess * (1 - pivot[i]);
        }
        // The padded range is at least as long as the view, so at most one of its ends can lie
        // inside.
        if (lo > vb.min()[i])
            off[i] = vb.min()[i] - lo;
        else if (hi < vb.max()[i])
            off[i] = vb.max()[i] - hi;
    }
    return off;
}

Vec2 ScrollRect::viewToContentParent(Vec2 d) const {
    Vec3 vs = view()->transform().lossyScale();
    SceneObject* parent = content ? content->transform().parent() : nullptr;
    Vec3 ps = parent ? parent->transform().lossyScale() : Vec3(1);
    // Goes through world scale: 10 units in a view scaled by 2 become 20 under a parent scaled by
    // 1. A parent axis scaled to zero yields no movement instead of a division by zero.
    return {ps.x != 0 ? d.x * vs.x / ps.x : 0, ps.y != 0 ? d.y * vs.y / ps.y : 0};
}

void ScrollRect::moveContentTo(Vec2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) anchored.x = cur.x;
    if (!vertical) anchored.y = cur.y;
    c->setAnchoredPosition(anchored);
    if (clamped) {
        // The clamp is measured in viewport space; content and viewport share the scale here.
        Vec2 off = clampOffset({0, 0});
        // The content has already moved, so the delta passed is zero and the offset is a
        // correction from where it now stands.
        if (off != Vec2(0, 0)) c->setAnchoredPosition(c->anchoredPosition() + viewToContentParent(off));
    }
}

void ScrollRect::onInitializePotentialDrag(PointerEventData& e) {
    // A finger that catches a moving list means "stop", not "open what is under me".
    pressStopped_ = inertia && !dragging_ && glm::length(velocity_) >= kRestingSpeed;
    if (pressStopped_) e.eligibleForClick = false;
    // Must follow the test above, which still needs the coasting speed.
    velocity_ = {0, 0};
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {0, 0};
    // From the press, so the content stays under the finger over the whole drag.
    pointerStart_ = toViewLocal(e.pressPosition);
    contentStart_ = content->anchoredPosition();
    prevPosition_ = contentStart_;
}

void ScrollRect::onDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vec2 moved = toViewLocal(e.position) - pointerStart_;
    // Placed from the start of the drag, not from the last event, so clamping builds up no drift.
    // A finger that went 50 units past an edge must come back those 50 before the content follows.
    moveContentTo(contentStart_ + viewToContentParent(moved));
}

// velocity_ stays as last measured; lateUpdate coasts with it from here on.
void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::lateUpdate() {
    if (!content) return;
    // A drag that stays still has no speed left when released.
    if (dragging_) {
        float dt = engine().time().deltaTime;
        Vec2 now = content->anchoredPosition();
        // Uses the position after clamping, so pushing against an edge builds up no speed. With no
        // time passed the old speed stays, as there is nothing to divide by.
        if (dt > 0) velocity_ = (now - prevPosition_) / dt;
        prevPosition_ = now;
        return;
    }
    if (!inertia || velocity_ == Vec2(0, 0)) return;
    float dt = engine().time().deltaTime;
    // The power makes the decay independent of frame rate: at 0.135, two steps of half a second
    // each keep about 0.367, together 0.135.
    velocity_ *= std::pow(decelerationRate, dt);
    // The decay alone only approaches zero, so a crawl is cut off and later frames return early.
    if (glm::length(velocity_) < 1.0f) velocity_ = {0, 0};
    Vec2 before = content->anchoredPosition();
    moveContentTo(before + velocity_ * dt);
    Vec2 after = content->anchoredPosition();
    // Stopped by an edge: no more coasting along that axis.
    for (int i = 0; i < 2; ++i)
        if (std::abs(after[i] - (before[i] + velocity_[i] * dt)) > 1e-3f) velocity_[i] = 0;
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect vb = viewBounds(), cb = contentBounds();
    float range = cb.height - vb.height;
    if (range <= 0) return 1.0f;
    // With the view at 0 to 100 and content 300 high, the range is 200; a content bottom at -50
    // gives 0.25, and at -200 it gives 1.
    return std::clamp((vb.y - cb.y) / range, 0.0f, 1.0f);
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
    if (!content) return;
    Rect vb = viewBounds(), cb = contentBounds();
    float range = cb.height - vb.height;
    if (range <= 0) return;
    // The inverse of verticalNormalizedPosition: 0.25 of a range of 200 wants the content's bottom
    // 50 below the view's. Limiting v keeps the content covering the view without a clamp
    // afterwards.
    float wantY = vb.y - std::clamp(v, 0.0f, 1.0f) * range;
    content->setAnchoredPosition(content->anchoredPosition() + viewToContentParent({0, wantY - cb.y}));
}

}  // namespace eng
