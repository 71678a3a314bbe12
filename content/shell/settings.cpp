// The settings panel's template: a dimmed backdrop, a card with a title, three switches and a close
// button, and the gear that opens it.
#include "content/shell/settings.h"

#include "content/shell/ui_kit.h"
#include "engine/core/engine.h"
#include "shell/res.h"
#include "shell/settings_panel.h"

namespace shell_content {

namespace {

using eng::Color;
using eng::Ref;
using eng::SceneObject;
using eng::Vec2;
namespace palette = ui::palette;

// Larger than any screen the canvas is fitted to, so the whole scene is dimmed and covered.
constexpr Vec2 kDimSize{4000, 6000};
constexpr Vec2 kSettingsCardSize{600, 620};
constexpr Vec2 kSwitchSize{144, 80};
constexpr float kRowHeight = 140;
// Under the title, from the card's centre.
constexpr float kFirstRowY = 100;

// One switch: the off picture on the toggle's own image, the on picture as its check graphic.
Ref<eng::Toggle> toggleSwitch(const Ref<SceneObject>& row, float x) {
    auto o = ui::node("Switch", row, kSwitchSize, {x, 0});
    ui::image(o, Color::rgb255(217, 212, 206), "Sprites/switch_off");
    auto toggle = o->addComponent<eng::Toggle>();
    auto on = ui::node("On", o, kSwitchSize);
    auto check = ui::image(on, Color::rgb255(126, 217, 181), "Sprites/switch_on");
    check->setRaycastTarget(false);
    toggle->graphic = check;
    return toggle;
}

Ref<eng::Toggle> row(const std::string& name, const Ref<SceneObject>& card, float y, const std::string& icon,
                     Color iconColor, const std::string& label) {
    auto o = ui::node(name, card, {kSettingsCardSize.x - 60, kRowHeight - 20}, {0, y});
    auto picture = ui::node("Icon", o, {96, 96}, {-200, 0});
    ui::image(picture, iconColor, icon)->setRaycastTarget(false);
    auto text = ui::text(ui::node("Label", o, {260, 60}, {-10, 0}), label, 36, palette::ink, true);
    text->setAlignment(eng::TextAnchor::MiddleLeft);
    return toggleSwitch(o, 186);
}

Ref<SceneObject> settingsPanel() {
    auto root = ui::node("SettingsPanel", {}, ui::kLayoutSize);

    auto dim = ui::node("Backdrop", root, kDimSize);
    ui::image(dim, Color(0.24f, 0.2f, 0.28f, 0.45f));
    auto dimButton = dim->addComponent<eng::Button>();
    // The dim stays as it is under a finger.
    dimButton->colors.pressed = Color::white();

    auto card = ui::node("Card", root, kSettingsCardSize, {0, 40});
    // A raycast target, so presses on the card stay on it and never reach the backdrop.
    ui::roundedCard(card, palette::cream);
    ui::text(ui::node("Title", card, {440, 80}, {0, kSettingsCardSize.y / 2 - 85}), "Settings", 52, palette::ink, true);

    auto close = ui::node("btnClose", card, {96, 96}, {kSettingsCardSize.x / 2 - 64, kSettingsCardSize.y / 2 - 64});
    ui::image(close, palette::badge, "Sprites/btn_close");
    auto closeButton = close->addComponent<eng::Button>();

    auto panel = root->addComponent<SettingsPanel>();
    panel->musicToggle = row("Music", card, kFirstRowY, "Sprites/btn_music", Color::rgb255(185, 163, 240), "Music");
    panel->effectToggle =
        row("Sound", card, kFirstRowY - kRowHeight, "Sprites/btn_sound", Color::rgb255(126, 200, 242), "Sound");
    panel->vibrateToggle = row("Vibration", card, kFirstRowY - 2 * kRowHeight, "Sprites/btn_vibrate",
                               Color::rgb255(126, 217, 181), "Vibration");
    panel->btnClose = closeButton;
    panel->backdrop = dimButton;
    return root;
}

}  // namespace

Ref<eng::Button> settingsButton(const Ref<SceneObject>& node) {
    ui::image(node, Color::rgb255(167, 180, 200), "Sprites/btn_settings");
    auto button = node->addComponent<eng::Button>();
    button->onClick.addListener([] { SettingsPanel::open(); });
    return button;
}

void installSettings(eng::Engine& engine) {
    engine.resources().registerTemplate(PanelsRes::SettingsPanel.url(), settingsPanel);
}

}  // namespace shell_content
