// Canvas scaling and canvas-group lookups.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_order.h"

namespace eng {

// Turns a pixel area into one scale factor and fits the canvas's rectangle over that area.
// Creation, awake and enabling all go through applyScreen, which takes off the insets, to
// applyArea, which stores the scale and moves the transform. Enabling and disabling also keep the
// engine's CanvasRegistry in step. The static lookups at the end walk from an object up through
// its parents.
float Canvas::scaleFor(Vec2 area) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    // A zero or negative side has no usable logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || area.x <= 0 || area.y <= 0) return 1.0f;
    float lw = std::log2(area.x / referenceResolution.x);
    float lh = std::log2(area.y / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(lw, lh));
    // Equal and opposite ratios cancel in log space: width doubled and height halved give lw 1 and
    // lh -1, so a match of 0.5 yields scale 1, where a plain average would give 1.25.
    return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

void Canvas::applyScreen(Vec2 screen) {
    ScreenInsets insets;
    if (!ignoresSafeArea) insets = screenInsets(engine()).total();
    SafeArea area = safeAreaOf(screen, insets);
    applyArea(area.origin, area.size);
}

void Canvas::applyArea(Vec2 origin, Vec2 size) {
    float s = scaleFor(size);
    // constantScaleFactor arrives here unchecked, and the divisions by s below need it positive.
    if (s <= 0) s = 1.0f;
    scale_ = s;
    Transform& t = transform();
    RectTransform& rt = RectTransform::require(object());
    const Vec3 centre{origin.x + size.x * 0.5f, origin.y + size.y * 0.5f, 0};
    auto place = [&] {
        if (t.parent())
            t.setPosition(centre);
        else
            t.setLocalPosition(centre);
    };
    t.setRotation(Quat(1, 0, 0, 0));
    place();
    Vec3 ps = t.parent() ? t.parent()->transform().lossyScale() : Vec3(1);
    // Dividing by the parent's scale cancels it: s 1.5 under a parent scaled by 2 gives 0.75
    // locally, still 1.5 in the world.
    t.setLocalScale({s / ps.x, s / ps.y, 1.0f / ps.z});
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta(size / s);
    // The size change may have moved us (no parent rect: anchored == local position), so place again.
    place();
}

Ref<Canvas> Canvas::create(std::string name) {
    auto o = SceneObject::create(std::move(name));
    RectTransform::require(*o);
    auto c = o->addComponent<Canvas>();
    c->applyScreen(o->engine().screenSize());
    return c;
}

void Canvas::awake() {
    if (auto* e = &engine()) applyScreen(e->screenSize());
}

void Canvas::onEnable() {
    if (auto* e = &engine()) {
        e->service<CanvasRegistry>().add(*this);
        applyScreen(e->screenSize());
    }
}

void Canvas::onDisable() {
    if (auto* e = &engine()) e->service<CanvasRegistry>().remove(*this);
}

void Canvas::onDestroy() {
    if (auto* e = &engine()) e->service<CanvasRegistry>().remove(*this);
}

// The walk doesn't stop at the first hit; each enabled canvas higher up overwrites the result, so
// the outermost wins.
Canvas* Canvas::rootCanvasOf(SceneObject& object) {
    Canvas* found = nullptr;
    for (SceneObject* o = &object; o; o = o->transform().parent())
        for (auto& c : o->components())
            if (auto* canvas = componentCast<Canvas>(c.get()); canvas && !c->destroying()) {
                // The first canvas of an object decides, as getComponent would find it.
                if (canvas->enabled()) found = canvas;
                break;
            }
    return found;
}

// Alphas multiply, so 0.5 inside 0.5 gives 0.25, while one cleared flag anywhere on the way up
// stays cleared. Unlike the canvas lookup, several groups on one object all count.
CanvasGroup::Effect CanvasGroup::effectOn(SceneObject& object) {
    Effect e;
    for (SceneObject* o = &object; o; o = o->transform().parent()) {
        for (auto& c : o->components()) {
            auto* g = componentCast<CanvasGroup>(c.get());
            if (!g || c->destroying() || !g->enabled()) continue;
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        }
    }
    return e;
}

}  // namespace eng
