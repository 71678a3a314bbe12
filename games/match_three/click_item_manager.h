// Picking match-three items in the immediate-mode GUI pass: a press or drag highlights the item
// under the pointer, a release sends the highlighted item to the first free slot of the bar. A
// press on a UI element (a button, an open panel) is the UI's alone and picks nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "games/match_three/grid_manager.h"

class ClickItemManager : public eng::Component {
public:
    // The item most recently highlighted by a press or drag, or none.
    eng::Ref<eng::SceneObject> select;
    // Scene data: the slot bar and the camera the pointer picks through.
    eng::Ref<GridManager> gridManager;
    eng::Ref<eng::Camera> gameCamera;

    // The object of the first collider under the pointer of the GUI event being handled, or none.
    eng::Ref<eng::SceneObject> pickUp();
    // Waits one flight's time, then resolves the bar.
    void merge();

protected:
    void onGui(const eng::GuiEvent& event) override;

private:
    void cancelSelect();
    // Whether a UI element takes presses at the pointer: a button, or a panel over the floor.
    bool overUi() const;
    // The pointer in screen pixels (origin bottom left).
    eng::Vec2 pointer() const;
};
