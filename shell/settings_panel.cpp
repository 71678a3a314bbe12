// The settings panel's switches and closing.
#include "shell/settings_panel.h"

#include "services/audio_manager.h"
#include "services/vibrate.h"
#include "shell/panel_manager.h"

namespace {
constexpr const char* kClickSound = "pop";
}

void SettingsPanel::Open() {
    AudioManager::PlayEffect(kClickSound);
    PanelManager::Open(PanelsRes::SettingsPanel);
}

void SettingsPanel::awake() {
    auto me = self<SettingsPanel>();
    musicToggle->onValueChanged.addListener([me](bool on) { me->onMusic(on); });
    effectToggle->onValueChanged.addListener([me](bool on) { me->onEffect(on); });
    vibrateToggle->onValueChanged.addListener([me](bool on) { me->onVibrate(on); });
    btnClose->onClick.addListener([me] { me->OnBtnClose(); });
    backdrop->onClick.addListener([me] { me->OnBtnClose(); });
}

void SettingsPanel::showStored() {
    musicToggle->setIsOnWithoutNotify(AudioManager::OnBgm());
    effectToggle->setIsOnWithoutNotify(AudioManager::OnEffect());
    vibrateToggle->setIsOnWithoutNotify(Vibrate::OnVibrate());
}

void SettingsPanel::onMusic(bool on) {
    AudioManager::PlayEffect(kClickSound);
    AudioManager::OnBgm(on);
}

// The click comes after the switch, so turning sound off is silent and turning it on is heard.
void SettingsPanel::onEffect(bool on) {
    AudioManager::OnEffect(on);
    AudioManager::PlayEffect(kClickSound);
}

void SettingsPanel::onVibrate(bool on) {
    AudioManager::PlayEffect(kClickSound);
    Vibrate::OnVibrate(on);
    // A short buzz says it is on.
    if (on) Vibrate::Play(30);
}

void SettingsPanel::OnBtnClose() {
    AudioManager::PlayEffect(kClickSound);
    close();
}
