// The grey look of a toggle button, with its state flag.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

// Shows the state by an overlay when one is set, otherwise by tinting `sp`. Nothing changes on
// creation: the button keeps its authored look until the first setGray.
class BtnGray : public eng::Component {
public:
    // Tinted when there is no overlay.
    eng::Ref<eng::Image> sp;
    // Optional overlay shown while grey; when set, `sp` is never tinted.
    eng::Ref<eng::SceneObject> mask;
    // The toggle's state.
    bool isGray = false;

    // Sets the state and its look: the overlay shown or hidden, or `sp` grey or plain white.
    void setGray(bool bo);

private:
    eng::Color gray{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
};
