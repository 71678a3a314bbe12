// The picker entry and the ornament: UI elements with 2D colliders, in screen pixels.
#include "content/christmas_tree/christmas_tree_content.h"
#include "content/shell/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/ui/collider2d.h"
#include "games/christmas_tree/christmas_item.h"
#include "games/christmas_tree/move_item.h"

namespace christmas_tree_content {

namespace {

namespace ui = shell_content::ui;
using eng::Color;

constexpr float kEntrySize = 120;
constexpr float kOrnamentSize = 100;

// A soft tile with the ornament's icon and, on the corner, the lock mark of a locked ornament.
eng::Ref<eng::SceneObject> entry() {
    auto o = ui::node("DecorationItem", {}, {kEntrySize, kEntrySize});
    ui::image(o, Color(1, 1, 1, 0.9f), "Sprites/picker_tile");
    auto collider = o->addComponent<eng::BoxCollider2D>();
    collider->size = {kEntrySize, kEntrySize};

    auto icon = ui::node("Icon", o, {96, 96});
    auto iconImage = ui::image(icon, Color::white());
    iconImage->setRaycastTarget(false);
    iconImage->preserveAspect = true;

    auto lock = ui::node("Lock", o, {44, 44}, {40, 40});
    ui::image(lock, ui::palette::ink, "Sprites/icon_lock")->setRaycastTarget(false);

    auto item = o->addComponent<ChristmasItem>();
    item->icon = iconImage;
    item->video = lock;
    return o;
}

// The ornament's image is on its root, so the object's and the icon's scale are one. It waits far
// below the screen until the drag first moves it under the finger.
eng::Ref<eng::SceneObject> ornament() {
    auto o = ui::node("MoveItem", {}, {kOrnamentSize, kOrnamentSize}, {0, -4000});
    auto image = ui::image(o, Color::white());
    image->setRaycastTarget(false);
    image->preserveAspect = true;
    auto collider = o->addComponent<eng::CircleCollider2D>();
    collider->radius = kOrnamentSize * 0.45f;
    auto item = o->addComponent<MoveItem>();
    item->icon = image;
    return o;
}

}  // namespace

void installTemplates(eng::Engine& engine) {
    engine.resources().registerTemplate(kEntryTemplate, entry);
    engine.resources().registerTemplate(kOrnamentTemplate, ornament);
}

}  // namespace christmas_tree_content
