// Panel services: the rising tip, UI elements over 3D objects, and closing by the panel's own name.
#include "shell/panel.h"

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/panel_manager.h"

namespace {

constexpr float kTipWidth = 720.0f;
constexpr float kTipHeight = 200.0f;

// Shared by createObject3DUI and update, so an element's first placement and its later ones follow
// the same rule. It reads the main camera on each call, so a change of main camera takes effect at
// the next update.
eng::Vec3 screenPointOf(const eng::SceneObject& object3D) {
    auto camera = eng::Camera::main();
    return camera->worldToScreenPoint(object3D.transform().position());
}

}  // namespace

void Panel::tip(const std::string& tips, std::shared_ptr<eng::Font> font, int size) {
    auto tip = eng::SceneObject::create("Tip");
    tip->transform().setParent(objectRef(), true);
    tip->transform().setLocalPosition({0, 0, 0});

    auto& rect = eng::RectTransform::require(*tip);
    rect.setSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, kTipWidth);
    rect.setSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, kTipHeight);
    auto text = tip->addComponent<eng::Text>();
    text->setFont(std::move(font));
    text->setFontSize(size);
    text->setText(tips);
    text->setAlignment(eng::TextAnchor::MiddleCenter);

    // Read after parenting and centring, because the tween is given an absolute height: a tip
    // starting at y = 300 rises to 400.
    float y = tip->transform().position().y;
    // The callback captures its own reference to the tip, since it runs long after this function
    // has returned.
    eng::tween::moveY(tip, y + kTipRise, kTipSeconds)->onComplete([tip] { eng::destroy(tip); });
}

eng::Ref<eng::SceneObject> Panel::createObject3DUI(const eng::Ref<eng::SceneObject>& object3D,
                                                   const eng::Template& tpl) {
    eng::Vec3 screen = screenPointOf(*object3D);
    // Placed by world position right after; its scale stays the template's own under the panel.
    auto ui = engine().instantiate(tpl, objectRef(), false);
    ui->transform().setPosition(screen);
    // emplace inserts nothing when the object is already a key, so the element registered first
    // remains the one being followed.
    if (!d3UI.emplace(object3D, ui).second)
        throw eng::Error("CreateObject3DUI: '" + object3D->name() + "' already has a UI element following it");
    return ui;
}

void Panel::update() {
    for (auto& [object3D, ui] : d3UI) {
        // A 3D object that is gone leaves an empty reference as its key. Its element is no longer
        // moved, and the entry remains until onClose clears the map.
        if (!object3D) continue;
        eng::Vec3 screen = screenPointOf(*object3D);
        if (ui) ui->transform().setPosition(screen);
    }
}

void Panel::close() {
    // An unnamed panel has nothing to close under.
    if (name_) PanelManager::close(*name_);
}
