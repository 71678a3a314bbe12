// The cooldown button: after a press the button is disabled and drawn with `mat` for `dur` seconds.
// Kept for buttons that want a cooldown; it works once placed on one, and no toy places it yet.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

// A button's cooldown (CD): greys the button out for a while after each press.
// Works on its own once it sits on a button's object. With a `text`, the text counts down in
// tenths ("#0.0") and the cooldown ends in the first frame it reaches 0; without one, a delayed
// call "resume" ends it after `dur` seconds. Only images that are active at the press get `mat`.
class CD : public eng::Component {
public:
    // Cooldown length in seconds.
    float dur = 0;
    // Material of the button's images during the cooldown.
    std::shared_ptr<eng::UiMaterial> mat;
    // Optional countdown display.
    eng::Ref<eng::Text> text;

    // Ends the cooldown: the button takes presses again and its images get the default material.
    void resume();

    // The countdown text of a number of seconds: at least one digit, exactly one decimal.
    static std::string formatSeconds(float seconds);

protected:
    void awake() override;
    void update() override;

private:
    void onPress();
    void setMaterials(const std::shared_ptr<eng::UiMaterial>& m);

    eng::Ref<eng::Button> button;
    float cur = 0;
};
