// The settings panel: three switches for music, sound effects and vibration over a dimmed scene.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "shell/panel.h"

// The switches show and write the stored switches the game honours ("bgmkey", "effectKey",
// "vibrateKey") through AudioManager and Vibrate, so a change takes effect at once and is kept.
// The dimmed backdrop covers the whole screen and takes every press that misses the card, so
// nothing under the panel is reached; a tap on it, or on the close button, closes the panel.
class SettingsPanel : public Panel {
public:
    // Template data.
    eng::Ref<eng::Toggle> musicToggle;
    eng::Ref<eng::Toggle> effectToggle;
    eng::Ref<eng::Toggle> vibrateToggle;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<eng::Button> backdrop;

    // Opens the panel in the current scene (bound to the gear buttons).
    static void open();
    // Bound to the close button and the backdrop.
    void onBtnClose();

protected:
    void awake() override;
    void onOpen(const ArgList&) override { showStored(); }
    void onRefresh(const ArgList&) override { showStored(); }

private:
    // The switches as stored now (another scene may have changed them since).
    void showStored();
    void onMusic(bool on);
    void onEffect(bool on);
    void onVibrate(bool on);
};
