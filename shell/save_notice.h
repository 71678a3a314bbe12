// The notice the game shows while the player's progress is not being saved.
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

// Follows the engine's saving problem every frame (a data folder that cannot be used, a store
// that could not be written, lasting storage the platform lacks or failed to copy to). While there
// is one, a thin strip at the top of every scene says so; the strip is taken out of the safe area,
// so the scene's controls lay out below it and it never covers one. It goes when saving works again.
class SaveNotice : public eng::System {
public:
    static constexpr const char* kText = "Progress is not being saved";

    void update(eng::Engine& engine, float dt) override;
    std::string_view name() const override { return "save notice"; }
    unsigned phases() const override { return kUpdate; }

    // What the notice says now; empty while it is hidden.
    const std::string& shownText() const { return shown_; }
    // The strip's height for a screen: small, but readable on a phone.
    static float stripHeight(eng::Vec2 screen);

private:
    void build(eng::Engine& engine);

    std::string problem_;
    std::string shown_;
    eng::Ref<eng::Canvas> canvas_;
    eng::Ref<eng::SceneObject> strip_;
    eng::Ref<eng::SceneObject> labelObject_;
    eng::Ref<eng::Text> label_;
};
