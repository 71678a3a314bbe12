// The cooldown button's press, countdown and return.
#include "toolkit/cd.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

std::string CD::formatSeconds(float seconds) {
    // Halves round away from zero; a value that rounds to zero shows without a sign.
    double v = std::round(static_cast<double>(seconds) * 10.0) / 10.0;
    if (v == 0) v = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

void CD::awake() {
    defineHandler("resume", [this] { resume(); });
    button = object().getComponent<eng::Button>();
    if (text) text->object().setActive(false);
    // The button may outlive this component: the listener holds it weakly.
    if (button)
        button->onClick.addListener([weak = self<CD>()] {
            if (CD* cd = weak.get()) cd->onPress();
        });
}

void CD::onPress() {
    button->setEnabled(false);
    setMaterials(mat);
    if (text) {
        text->object().setActive(true);
        cur = dur;
    } else {
        invoke("resume", dur);
    }
}

void CD::update() {
    if (!text || !text->object().activeSelf()) return;
    cur -= eng::Time::deltaTime();
    text->setText(formatSeconds(cur));
    if (cur <= 0) {
        text->object().setActive(false);
        resume();
    }
}

void CD::resume() {
    if (button) button->setEnabled(true);
    setMaterials(nullptr);
}

void CD::setMaterials(const std::shared_ptr<eng::UiMaterial>& m) {
    for (auto& img : object().getComponentsInChildren<eng::Image>()) img->setMaterial(m);
}
