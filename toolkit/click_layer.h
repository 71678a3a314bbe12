// The pointer layer: hands its UI element's pointer down, drag and up notifications on as events.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"

using ClickComplete = std::function<void(const eng::PointerEventData&)>;

// Sits on a UI element (a raycast target decides where presses are caught). Each notification is
// passed on unchanged; an event nobody listens to is dropped.
class ClickLayer : public eng::Component,
                   public eng::PointerDownHandler,
                   public eng::DragHandler,
                   public eng::PointerUpHandler {
public:
    using Id = eng::Event<const eng::PointerEventData&>::Id;

    Id AddDownEvent(ClickComplete cb) { return DownEvent.subscribe(std::move(cb)); }
    void RemoveDownEvent(Id id) { DownEvent.unsubscribe(id); }
    Id AddMoveEvent(ClickComplete cb) { return MoveEvent.subscribe(std::move(cb)); }
    void RemoveMoveEvent(Id id) { MoveEvent.unsubscribe(id); }
    Id AddUpEvent(ClickComplete cb) { return UpEvent.subscribe(std::move(cb)); }
    void RemoveUpEvent(Id id) { UpEvent.unsubscribe(id); }

    void onPointerDown(eng::PointerEventData& e) override { DownEvent.raise(e); }
    void onDrag(eng::PointerEventData& e) override { MoveEvent.raise(e); }
    void onPointerUp(eng::PointerEventData& e) override { UpEvent.raise(e); }

private:
    eng::Event<const eng::PointerEventData&> DownEvent;
    eng::Event<const eng::PointerEventData&> MoveEvent;
    eng::Event<const eng::PointerEventData&> UpEvent;
};
