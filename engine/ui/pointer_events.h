// The record and the handler interfaces of routed pointer events.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class SceneObject;

// One press from down to up. Positions are screen pixels, origin at the bottom left.
struct PointerEventData {
    // The finger of the press (0: the first finger, or the mouse).
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    // Movement since the previous event of this press.
    Vec2 delta{0, 0};
    // The topmost raycast target under the pointer for this event (may be none).
    Ref<SceneObject> pointerCurrentRaycast;
    // The target the press landed on, before looking for handlers above it.
    Ref<SceneObject> rawPointerPress;
    // The object that took the press (it receives the release); none once a drag elsewhere took over.
    Ref<SceneObject> pointerPress;
    // The object that receives the drags of this press.
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
    // Seconds since start-up at the press.
    double pressTime = 0;
};

// Presses of fingers other than the first reach only components that implement this too: the
// first finger alone drives buttons, scroll views and panels, and a second finger on one of them
// is nobody's (it does not fall through to what lies behind).
class EveryFingerHandler {
public:
    virtual ~EveryFingerHandler() = default;
};

// Components implement the interfaces for the events they want. An event goes to the nearest
// object, starting at the one under the pointer and going up through its parents, that has an
// active and enabled component implementing it; every such component on that object gets it.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
// A release over the same object that took the press.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
// At the press, to the object that will receive the drags (scroll views stop coasting).
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};

}  // namespace eng
