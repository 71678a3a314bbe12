// The gear that opens the settings panel, for the chooser and the toys' top bars.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"

namespace eng {
class Engine;
}

namespace shell_content {

// Makes `node` (a UI node of the button's size) the gear: its picture and a button that opens the
// settings panel in the current scene.
eng::Ref<eng::Button> settingsButton(const eng::Ref<eng::SceneObject>& node);

// Registers the panel's template "Panels/SettingsPanel".
void installSettings(eng::Engine& engine);

}  // namespace shell_content
