// Selectable tinting, button clicks and toggles.
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace eng {

// Keeps the held and interactable state of controls and turns it into a tint, clicks and a toggle
// value. Each state change calls updateTint(), which picks the colour afresh from the current
// flags, with disabled winning over pressed. Button and Toggle repeat the active and interactable
// check when the click arrives.
void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    updateTint();
}

bool Selectable::isInteractable() const { return interactable_ && CanvasGroup::effectOn(object()).interactable; }

Ref<Graphic> Selectable::targetGraphic() const {
    // Once a target was set, even to none, the object's own Graphic is no longer the fallback.
    if (targetSet_) return target_;
    return object().getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Ref<Graphic> g) {
    // Must run before target_ is replaced; otherwise the old graphic would keep its last tint.
    if (auto old = targetGraphic()) old->setTint(Color::white());
    target_ = std::move(g);
    targetSet_ = true;
    updateTint();
}

void Selectable::updateTint() {
    auto g = targetGraphic();
    if (!g) return;
    if (!isActiveAndEnabled())
        g->setTint(colors.normal);
    else if (!isInteractable())
        g->setTint(colors.disabled);
    else if (pressed_)
        g->setTint(colors.pressed);
    else
        g->setTint(colors.normal);
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
    updateTint();
}

void Selectable::onPointerUp(PointerEventData&) {
    pressed_ = false;
    updateTint();
}

void Selectable::onDisable() {
    pressed_ = false;
    updateTint();
}

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

void Button::onPointerClick(PointerEventData&) { press(); }

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // State and check mark change first, so listeners that read isOn() see the new value.
    isOn_ = on;
    showCheck();
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showCheck();
}

void Toggle::onPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    showCheck();
}

void Toggle::showCheck() {
    if (auto g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace eng
