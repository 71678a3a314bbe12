// Anchor arithmetic of RectTransform.
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace eng {

// Places a UI rectangle from its anchors, pivot and size without storing the result: rect() asks
// parentRect(), which asks the parent's rect(), until an object has no parent or no RectTransform
// there. Position lives only in the transform, and the anchored position is derived by subtracting
// the anchor reference. Changes to anchors, pivot, size or parent therefore go through reshape(),
// which records anchored positions first and writes them back afterwards.
RectTransform& RectTransform::require(SceneObject& object) {
    if (auto* rt = of(object)) return *rt;
    return *object.addComponent<RectTransform>();
}

RectTransform* RectTransform::of(SceneObject& object) { return object.getComponent<RectTransform>().get(); }

Rect RectTransform::parentRect() const {
    SceneObject* p = transform().parent();
    if (!p) return {};
    if (auto* prt = of(*p)) return prt->rect();
    return {};
}

// The anchors' spread takes a share of the parent's size and sizeDelta_ is added to it. In an 800
// by 600 parent, anchors (0, 1) to (1, 1), sizeDelta_ (-20, 40) and a centred pivot give 780 by 40
// with its corner at (-390, -20).
Rect RectTransform::rect() const {
    Vec2 ps = parentRect().size();
    Vec2 s = sizeDelta_ + ps * (anchorMax_ - anchorMin_);
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    Rect pr = parentRect();
    // The pivot picks a point between the two anchors. With a parent from (-400, -300) to (400,
    // 300), anchors (0, 1) and (1, 1) and a centred pivot, a is (0.5, 1) and the result (0, 300).
    Vec2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * a;
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 lp = transform().localPosition();
    return Vec2(lp.x, lp.y) - anchorReference();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    Vec2 lp = anchorReference() + p;
    transform().setLocalPosition({lp.x, lp.y, transform().localPosition().z});
}

Vec3 RectTransform::anchoredPosition3D() const {
    Vec2 a = anchoredPosition();
    return {a.x, a.y, transform().localPosition().z};
}

void RectTransform::setAnchoredPosition3D(const Vec3& p) {
    Vec2 lp = anchorReference() + Vec2(p.x, p.y);
    transform().setLocalPosition({lp.x, lp.y, p.z});
}

void RectTransform::collect(SceneObject& o, std::vector<Saved>& out) {
    for (SceneObject* c : o.transform().children()) {
        // A child without a RectTransform ends the descent: elements below it see an empty parent
        // rectangle, which no change up here alters.
        if (auto* rt = of(*c)) {
            out.push_back({rt, rt->anchoredPosition()});
            collect(*c, out);
        }
    }
}

template <class F>
void RectTransform::reshape(F&& change) {
    Vec2 own = anchoredPosition();
    std::vector<Saved> saved;
    collect(object(), saved);
    change();
    setAnchoredPosition(own);
    // Parents come before their children in `saved`, so each child sees its parent's new rectangle.
    for (auto& s : saved) s.rt->setAnchoredPosition(s.anchored);
}

void RectTransform::setAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    reshape([&] { anchorMin_ = v; });
}
void RectTransform::setAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    reshape([&] { anchorMax_ = v; });
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    reshape([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::setPivot(Vec2 v) {
    if (v == pivot_) return;
    reshape([&] { pivot_ = v; });
}
void RectTransform::setSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    reshape([&] { sizeDelta_ = v; });
}

// Holds the upper-right offset still. From offsets (-50, -50) and (50, 50) with a centred pivot, v
// = (-30, -50) gives size (80, 100) and position (10, 0). The position is written last because
// setSizeDelta() restores the old one.
void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 max = offsetMax();
    Vec2 size = max - v;
    Vec2 pos = v + size * pivot_;
    setSizeDelta(size);
    setAnchoredPosition(pos);
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 min = offsetMin();
    Vec2 size = v - min;
    Vec2 pos = min + size * pivot_;
    setSizeDelta(size);
    setAnchoredPosition(pos);
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vec2 ps = parentRect().size();
    Vec2 d = sizeDelta_;
    // rect() adds the anchors' share back: 300 wanted in an 800 wide parent with anchors 0 to 1
    // stores -500.
    d[i] = size - ps[i] * (anchorMax_[i] - anchorMin_[i]);
    setSizeDelta(d);
}

void RectTransform::reparent(const Ref<SceneObject>& parent) {
    reshape([&] { transform().setParent(parent, false); });
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.y + r.height, 0}),
            t.transformPoint({r.x + r.width, r.y + r.height, 0}), t.transformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::worldRect() const {
    auto c = worldCorners();
    Vec2 lo{c[0].x, c[0].y}, hi = lo;
    for (auto& p : c) {
        lo = glm::min(lo, Vec2(p.x, p.y));
        hi = glm::max(hi, Vec2(p.x, p.y));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::containsWorldPoint(Vec2 p) const {
    // Inside a convex quad: the point is on the same side of all four edges.
    auto c = worldCorners();
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a{c[i].x, c[i].y}, b{c[(i + 1) % 4].x, c[(i + 1) % 4].y};
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::abs(cross) < 1e-6f) continue;
        // The first edge with a clear side sets the sign to match, so mirrored quads, whose
        // corners run the other way round, work too.
        if (sign == 0)
            sign = cross;
        else if ((cross > 0) != (sign > 0))
            return false;
    }
    // A degenerate quad (zero size or zero scale) holds no point.
    Rect box = worldRect();
    return box.width > 0 && box.height > 0 && box.contains(p);
}

}  // namespace eng
