// The settings panel's switches and closing.
#include "shell/settings_panel.h"

#include "services/audio_manager.h"
#include "services/vibrate.h"
#include "shell/panel_manager.h"

namespace {
constexpr const char* kClickSound = "pop";
}

void SettingsPanel::open() {
    AudioManager::playEffect(kClickSound);
    PanelManager::open(PanelsRes::SettingsPanel);
}

void SettingsPanel::awake() {
    auto me = self<SettingsPanel>();
    musicToggle->onValueChanged.addListener([me](bool on) { me->onMusic(on); });
    effectToggle->onValueChanged.addListener([me](bool on) { me->onEffect(on); });
    vibrateToggle->onValueChanged.addListener([me](bool on) { me->onVibrate(on); });
    btnClose->onClick.addListener([me] { me->onBtnClose(); });
    backdrop->onClick.addListener([me] { me->onBtnClose(); });
}

void SettingsPanel::showStored() {
    musicToggle->setIsOnWithoutNotify(AudioManager::onBgm());
    effectToggle->setIsOnWithoutNotify(AudioManager::onEffect());
    vibrateToggle->setIsOnWithoutNotify(Vibrate::onVibrate());
}

void SettingsPanel::onMusic(bool on) {
    AudioManager::playEffect(kClickSound);
    AudioManager::onBgm(on);
}

// The click comes after the switch, so turning sound off is silent and turning it on is heard.
void SettingsPanel::onEffect(bool on) {
    AudioManager::onEffect(on);
    AudioManager::playEffect(kClickSound);
}

void SettingsPanel::onVibrate(bool on) {
    AudioManager::playEffect(kClickSound);
    Vibrate::onVibrate(on);
    // A short buzz says it is on.
    if (on) Vibrate::play(30);
}

void SettingsPanel::onBtnClose() {
    AudioManager::playEffect(kClickSound);
    close();
}
