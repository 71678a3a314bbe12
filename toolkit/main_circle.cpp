// The update loop's registration and per-frame ticks.
#include "toolkit/main_circle.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

eng::Ref<MainCircle> MainCircle::create(const eng::Ref<eng::SceneObject>& parent) {
    auto c = parent->addComponent<MainCircle>();
    circle = c;
    return c;
}

void MainCircle::add(std::shared_ptr<IUpdate> update) { circle->updates.push_back(std::move(update)); }

void MainCircle::remove(const std::shared_ptr<IUpdate>& update) {
    auto& list = circle->updates;
    auto it = std::find(list.begin(), list.end(), update);
    if (it != list.end()) list.erase(it);
}

void MainCircle::update() {
    if (!on) return;
    // A snapshot: changes made by the ticks below apply from the next frame.
    const auto snapshot = updates;
    for (const auto& u : snapshot) {
        if (!u) continue;
        eng::Engine::guard("MainCircle tick", [&] {
            if (u->active()) u->update();
        });
    }
}
