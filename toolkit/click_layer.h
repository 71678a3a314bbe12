// The pointer layer: hands its UI element's pointer down, drag and up notifications on as events.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"

using ClickComplete = std::function<void(const eng::PointerEventData&)>;

// Sits on a UI element (a raycast target decides where presses are caught). Each notification is
// passed on unchanged; an event nobody listens to is dropped. Every finger's presses come through,
// each with its own record (pointerId tells them apart).
class ClickLayer : public eng::Component,
                   public eng::PointerDownHandler,
                   public eng::DragHandler,
                   public eng::PointerUpHandler,
                   public eng::EveryFingerHandler {
public:
    using Id = eng::Event<const eng::PointerEventData&>::Id;

    Id addDownEvent(ClickComplete cb) { return downEvent.subscribe(std::move(cb)); }
    void removeDownEvent(Id id) { downEvent.unsubscribe(id); }
    Id addMoveEvent(ClickComplete cb) { return moveEvent.subscribe(std::move(cb)); }
    void removeMoveEvent(Id id) { moveEvent.unsubscribe(id); }
    Id addUpEvent(ClickComplete cb) { return upEvent.subscribe(std::move(cb)); }
    void removeUpEvent(Id id) { upEvent.unsubscribe(id); }

    void onPointerDown(eng::PointerEventData& e) override { downEvent.raise(e); }
    void onDrag(eng::PointerEventData& e) override { moveEvent.raise(e); }
    void onPointerUp(eng::PointerEventData& e) override { upEvent.raise(e); }

private:
    eng::Event<const eng::PointerEventData&> downEvent;
    eng::Event<const eng::PointerEventData&> moveEvent;
    eng::Event<const eng::PointerEventData&> upEvent;
};
