// Pointer routing, screen following, layout and draw-list collection.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_order.h"

namespace eng {

namespace {

// A component that takes H from `finger`: every H takes the first finger, only an
// EveryFingerHandler the others.
template <class H>
H* handlerFor(Component& c, int finger) {
    auto* h = componentCast<H>(&c);
    if (h && finger != 0 && !componentCast<EveryFingerHandler>(&c)) return nullptr;
    return h;
}

template <class H>
bool hasHandler(SceneObject& o, int finger) {
    // Components being destroyed or switched off do not count, so findHandler() goes on to the
    // parent when an object has no other taker.
    for (auto& c : o.components())
        if (!c->destroying() && c->isActiveAndEnabled() && handlerFor<H>(*c, finger)) return true;
    return false;
}

// The object itself or its nearest ancestor with an active, enabled H. For a later finger that
// object must take every finger; one that does not blocks the search as it would for the first.
template <class H>
Ref<SceneObject> findHandler(const Ref<SceneObject>& start, int finger = 0) {
    // Each object is first asked as if for finger 0, so where the search stops does not depend on
    // the finger. Take a handler for the first finger only, inside a parent that takes every
    // finger: finger 1 on the inner object gets an empty result, not the parent.
    for (SceneObject* o = start.get(); o; o = o->transform().parent())
        if (o->activeInHierarchy() && hasHandler<H>(*o, 0))
            return finger == 0 || hasHandler<H>(*o, finger) ? o->self() : Ref<SceneObject>{};
    return {};
}

// Sends to every active, enabled H on the object that takes the finger; each call inside the error
// boundary.
template <class H, class F>
void execute(const Ref<SceneObject>& target, int finger, F&& fn) {
    SceneObject* o = target.get();
    if (!o) return;
    auto comps = o->components();
    for (auto& c : comps) {
        // Tested right before each call, because a handler called earlier in this loop may have
        // destroyed or disabled a later component.
        if (c->destroying() || !c->isActiveAndEnabled()) continue;
        if (auto* h = handlerFor<H>(*c, finger)) Engine::guard("pointer event", [&] { fn(*h); });
    }
}

bool isRaycastTarget(SceneObject& o, Vec2 p) {
    // The lambda cannot end the walk, so once `hit` is true the remaining graphics return at the
    // first test. A canvas group whose blocksRaycasts is false lets the pointer through to
    // whatever lies beneath.
    bool hit = false;
    o.forEachComponent<Graphic>([&](Graphic& g) {
        if (hit || !g.enabled() || !g.raycastTarget()) return;
        auto* rt = RectTransform::of(o);
        if (!rt || !rt->containsWorldPoint(p)) return;
        // Content scrolled out of its viewport is not hit, even where its own rectangle contains
        // the point.
        if (auto clip = clipRectOf(o); clip && !clip->contains(p)) return;
        hit = CanvasGroup::effectOn(o).blocksRaycasts;
    });
    return hit;
}

}  // namespace

void UiSystem::watchScreen(Engine& engine) {
    Vec2 s = engine.screenSize();
    if (!screenSeen_) {
        screenSeen_ = true;
        screen_ = s;
        return;
    }
    if (s != screen_) {
        // Stored before the event is raised, so a listener that calls screenSize() reads the new
        // size. The canvases are rescaled only after the listeners have run.
        screen_ = s;
        lastResizeFrame_ = engine.time().frameCount;
        screenResized.raise(s);
    }
}

// Called from both input() and render(), so that hit tests and the draw list each work on a
// current layout. Each canvas is fitted to the screen before the tree below it is laid out.
void UiSystem::refresh(Engine& engine) {
    watchScreen(engine);
    for (Canvas* c : rootCanvases(engine.scene())) {
        c->applyScreen(screen_);
        layoutTree(c->object());
    }
    // buildDrawList() multiplies the tint into each colour, so tints are brought up to date before
    // it runs.
    for (SceneObject* o : drawOrder(engine.scene())) o->forEachComponent<Selectable>([](Selectable& s) { s.updateTint(); });
}

void UiSystem::input(Engine& engine) {
    // Closes the label record: addGuiLabel() drops labels from here until update() opens it again,
    // while last frame's labels stay readable.
    painting_ = false;
    refresh(engine);
    // The layout was refreshed once for all these events; it is not run again between them.
    for (const auto& e : engine.input().events()) dispatch(engine, e);
}

void UiSystem::update(Engine&, float) {
    guiLabels_.clear();
    painting_ = true;
}

void UiSystem::render(Engine& engine) {
    refresh(engine);
    // Replaces the whole list, so appended commands and offsets last for one frame and have to be
    // applied after this call.
    drawList_ = buildDrawList(engine);
}

void UiSystem::sceneUnloading(Engine&, Scene&) {
    // Presses refer to objects of the scene, so they are dropped without a pointer-up or end-drag.
    // A later release of such a finger finds no press and is ignored.
    presses_.clear();
    drawList_.clear();
    guiLabels_.clear();
}

void UiSystem::addGuiLabel(GuiLabelCommand cmd) {
    if (painting_) guiLabels_.push_back(std::move(cmd));
}

std::vector<Ref<SceneObject>> UiSystem::raycastAll(Engine& engine, Vec2 screen) const {
    std::vector<Ref<SceneObject>> out;
    for (SceneObject* o : uiOrderTopmostFirst(engine.scene(), false))
        if (isRaycastTarget(*o, screen)) out.push_back(o->self());
    return out;
}

// Gives the first entry raycastAll() would give, but stops testing there.
Ref<SceneObject> UiSystem::raycast(Engine& engine, Vec2 screen) const {
    for (SceneObject* o : uiOrderTopmostFirst(engine.scene(), false))
        if (isRaycastTarget(*o, screen)) return o->self();
    return {};
}

// Sends pointer-up, then the click, then end-drag. The handlers are handed the record stored in
// presses_, so it is erased only after the last of them, and currentPress() still reports the
// press while they run.
void UiSystem::releasePress(int finger, Vec2 position, bool allowClick, Engine& engine) {
    auto it = presses_.find(finger);
    if (it == presses_.end()) return;
    PointerEventData& d = it->second;
    d.delta = position - d.position;
    d.position = position;
    d.pointerCurrentRaycast = raycast(engine, position);
    Ref<SceneObject> pressed = d.pointerPress;
    execute<PointerUpHandler>(pressed, finger, [&](PointerUpHandler& h) { h.onPointerUp(d); });
    // The click search starts anew from the object under the release. With a text inside a button,
    // a press on the text and a release on the button's edge both lead to the button, which is
    // clicked. An object that took the press without having a click handler gets no click.
    if (allowClick && pressed && d.eligibleForClick &&
        findHandler<PointerClickHandler>(d.pointerCurrentRaycast, finger) == pressed)
        execute<PointerClickHandler>(pressed, finger, [&](PointerClickHandler& h) { h.onPointerClick(d); });
    if (d.dragging) execute<EndDragHandler>(d.pointerDrag, finger, [&](EndDragHandler& h) { h.onEndDrag(d); });
    presses_.erase(finger);
}

void UiSystem::pressDown(Engine& engine, const PointerEvent& event) {
    const int finger = event.finger;
    // A press that never saw its release ends here, without a click.
    if (auto* old = currentPress(finger)) releasePress(finger, old->position, false, engine);
    PointerEventData& d = presses_[finger];
    d = PointerEventData{};
    d.pointerId = finger;
    d.position = d.pressPosition = event.position;
    d.pressTime = engine.time().time;
    // rawPointerPress keeps the object first hit, while pointerCurrentRaycast is renewed on each
    // move and on release.
    d.pointerCurrentRaycast = d.rawPointerPress = raycast(engine, event.position);
    d.eligibleForClick = true;
    // The drag taker is settled at the press and kept, wherever the pointer goes later. When it is
    // empty, moves only update the position and the object under the pointer.
    d.pointerDrag = findHandler<DragHandler>(d.rawPointerPress, finger);
    execute<InitializePotentialDragHandler>(d.pointerDrag, finger, [&](InitializePotentialDragHandler& h) {
        h.onInitializePotentialDrag(d);
    });
    Ref<SceneObject> down = findHandler<PointerDownHandler>(d.rawPointerPress, finger);
    if (down) {
        // Set before the call, so onPointerDown() already finds its own object as the taker.
        d.pointerPress = down;
        execute<PointerDownHandler>(down, finger, [&](PointerDownHandler& h) { h.onPointerDown(d); });
    } else {
        // This taker gets no onPointerDown(); it is kept for the pointer-up and for the comparison
        // on release.
        d.pointerPress = findHandler<PointerClickHandler>(d.rawPointerPress, finger);
    }
}

void UiSystem::movePress(Engine& engine, PointerEventData& d, Vec2 position) {
    const int finger = d.pointerId;
    // The step since the last event, so it is taken before the position is overwritten.
    d.delta = position - d.position;
    d.position = position;
    d.pointerCurrentRaycast = raycast(engine, position);
    if (!d.pointerDrag) return;
    // Measured straight from the press point, not along the path. At a threshold of 10, an offset
    // of (6, 8) has length 10 and starts the drag, while wandering about within 9 pixels does not.
    if (!d.dragging && glm::length(position - d.pressPosition) >= dragThreshold) {
        d.dragging = true;
        execute<BeginDragHandler>(d.pointerDrag, finger, [&](BeginDragHandler& h) { h.onBeginDrag(d); });
        // A scroll view dragged by a button inside it takes the press from the button. An object
        // that takes both press and drag keeps the press and can still be clicked after dragging.
        if (d.pointerPress && d.pointerPress != d.pointerDrag) {
            Ref<SceneObject> pressed = d.pointerPress;
            execute<PointerUpHandler>(pressed, finger, [&](PointerUpHandler& h) { h.onPointerUp(d); });
            d.pointerPress = {};
            d.eligibleForClick = false;
        }
    }
    // The move that starts a drag also sends its first onDrag(), with that step alone: moves from
    // 0 to 6 and then to 11 start the drag with a delta of 5, not 11.
    if (d.dragging && d.delta != Vec2(0, 0))
        execute<DragHandler>(d.pointerDrag, finger, [&](DragHandler& h) { h.onDrag(d); });
}

void UiSystem::dispatch(Engine& engine, const PointerEvent& event) {
    using T = PointerEvent::Type;
    switch (event.type) {
        case T::Down:
            pressDown(engine, event);
            break;
        case T::Move:
            // Moves of a finger that is not pressed are ignored.
            if (auto it = presses_.find(event.finger); it != presses_.end()) movePress(engine, it->second, event.position);
            break;
        case T::Up: {
            auto it = presses_.find(event.finger);
            if (it == presses_.end()) break;
            // A flick's last stretch, from its last sample to where it lifted, is part of the drag.
            if (it->second.position != event.position) movePress(engine, it->second, event.position);
            releasePress(event.finger, event.position, true, engine);
            break;
        }
    }
}

std::vector<UiDrawCommand> UiSystem::buildDrawList(Engine& engine) const {
    std::vector<UiDrawCommand> out;
    // The draw order is the root canvases' subtrees one after another, each led by its canvas.
    std::vector<Canvas*> roots = rootCanvases(engine.scene());
    size_t nextRoot = 0;
    Canvas* canvas = nullptr;
    {
        for (SceneObject* o : drawOrder(engine.scene())) {
            // Steps through the roots in pace with the draw order, which works only while both
            // lists name the root canvases in the same order.
            if (nextRoot < roots.size() && o == &roots[nextRoot]->object()) canvas = roots[nextRoot++];
            if (!canvas) continue;
            o->forEachComponent<Graphic>([&](Graphic& graphic) {
                Graphic* g = &graphic;
                if (!g->enabled()) return;
                auto* rt = RectTransform::of(*o);
                if (!rt) return;
                UiDrawCommand cmd;
                cmd.object = o->self();
                cmd.sortingOrder = canvas->sortingOrder;
                auto wc = rt->worldCorners();
                for (int i = 0; i < 4; ++i) cmd.corners[i] = {wc[i].x, wc[i].y};
                cmd.rect = rt->worldRect();
                cmd.clip = clipRectOf(*o);
                // Wholly outside its clip: nothing to draw.
                if (cmd.clip && cmd.clip->intersection(cmd.rect).width <= 0 && cmd.rect.width > 0) return;
                Color c = g->color(), t = g->tint();
                float ga = CanvasGroup::effectOn(*o).alpha;
                // Group alpha scales only the alpha channel: colour alpha 1, tint alpha 0.5 and
                // group alpha 0.5 give 0.25.
                cmd.color = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * ga};
                cmd.material = g->material();
                if (auto* img = componentCast<Image>(g)) {
                    cmd.kind = UiDrawCommand::Kind::Image;
                    cmd.sprite = img->sprite();
                    cmd.spriteName = img->spriteName();
                    cmd.imageType = img->type;
                    cmd.fillMethod = img->fillMethod;
                    cmd.fillAmount = img->fillAmount();
                    cmd.preserveAspect = img->preserveAspect;
                    const Vec3 scale = o->transform().lossyScale();
                    // A mirrored element has a negative scale, but border sizes must stay
                    // positive; the corners carry the mirroring.
                    cmd.unitScale = {std::abs(scale.x), std::abs(scale.y)};
                } else if (auto* txt = componentCast<Text>(g)) {
                    cmd.kind = UiDrawCommand::Kind::Text;
                    cmd.text = txt->text();
                    cmd.font = txt->font();
                    cmd.fontName = txt->fontName();
                    // A font size of 20 at a vertical scale of 1.5 is drawn at 30 pixels.
                    cmd.fontSize = static_cast<float>(txt->fontSize()) * std::abs(o->transform().lossyScale().y);
                    cmd.alignment = txt->alignment();
                } else {
                    // Other kinds of Graphic add no command, though isRaycastTarget() still tests
                    // them.
                    return;
                }
                out.push_back(std::move(cmd));
            });
        }
    }
    return out;
}

UiSystem& installUi(Engine& engine) {
    // Runs on every call, also when the system is already there.
    registerUiLoaders(engine.resources());
    if (auto* s = engine.system<UiSystem>()) return *s;
    return engine.addSystem<UiSystem>();
}

void UiSystem::offsetDrawList(Vec2 offset) {
    // Changes the collected commands only; transforms stay put, so raycasts are not shifted.
    for (auto& c : drawList_) {
        for (auto& corner : c.corners) corner += offset;
        c.rect.x += offset.x;
        c.rect.y += offset.y;
    }
}

}  // namespace eng
