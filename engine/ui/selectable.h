// Pressable UI controls: the Selectable base with its tinting, Button and Toggle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace eng {

// Tints for the states of a control; applied at once, without a fade.
struct ColorBlock {
    Color normal = Color::white();
    Color pressed = Color::rgb255(200, 200, 200);
    Color disabled = Color(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 0.5f);
};

// A control with an interactable flag whose target graphic (by default the Graphic on its own
// object) is tinted by state: pressed while held, disabled while not interactable (also through a
// canvas group). A disabled component takes no events at all: they go on to its parents.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // The flag, and every canvas group above allows interaction.
    bool isInteractable() const;

    Ref<Graphic> targetGraphic() const;
    void setTargetGraphic(Ref<Graphic> g);

    ColorBlock colors;
    bool pressed() const { return pressed_; }

    // Brings the target graphic's tint up to date (the UI system calls it every frame too).
    void updateTint();

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;

protected:
    void onEnable() override { updateTint(); }
    void onDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool targetSet_ = false;
    Ref<Graphic> target_;
};

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;

    // What a click does: runs the listeners when the button is active, enabled and interactable.
    void press();
    void onPointerClick(PointerEventData& e) override;
};

// A switch: a click flips isOn; the check graphic is enabled exactly while on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Notifies listeners only when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void onPointerClick(PointerEventData& e) override;

protected:
    void onEnable() override;

private:
    void showCheck();
    bool isOn_ = true;
};

}  // namespace eng
