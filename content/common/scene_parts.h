// The furniture the toys' scenes share: camera, canvas, pointer layer, picker rows, and the video
// and return buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "toolkit/click_layer.h"

namespace scene_parts {

// The shape the scenes are framed for: what a 720x1280 phone shows above its 100-pixel banner.
// Framing for the whole 9:16 screen instead would draw every taller phone (whose view keeps the
// width) larger than a 9:16 one with its banner up, which keeps the height.
inline constexpr float kDesignAspect = 720.0f / 1180.0f;

// A camera on its own object at `position`, clearing to `background`, keeping the width of the
// design framing in view on taller screens.
eng::Ref<eng::Camera> camera(const std::string& name, eng::Vec3 position, eng::Color background);
// The scene's "Main Camera", tagged as the main one.
eng::Ref<eng::Camera> mainCamera(eng::Vec3 position, eng::Color background);
// A wall "name" facing the camera (it looks along +z): a quad of `size` centred at `centre`,
// shading from `bottom` to `top`. It is what a view shows above a table or floor, on every phone
// shape, instead of the camera's clear colour.
eng::Ref<eng::SceneObject> wall(const std::string& name, eng::Vec3 centre, eng::Vec2 size, eng::Color bottom,
                                eng::Color top);
// The scene's overlay canvas "Canvas" over the safe area, expanding the 720x1280 layout to the
// screen's shape; returns its object, the root of the UI.
eng::Ref<eng::SceneObject> canvasRoot(eng::Scene& scene);

// A `0xRRGGBB` value as an opaque colour.
eng::Color hexColor(uint32_t rgb);
// The picture at `path`; a plain one of that name and `size` when the media have none, so that
// names (and the keys made from them) never depend on which files are present.
std::shared_ptr<eng::Sprite> picture(const std::string& path, eng::Vec2 size);

// A UI node of `size` anchored at `anchor` (0..1 of its parent), its pivot `pos` from that anchor.
eng::Ref<eng::SceneObject> anchored(const std::string& name, const eng::Ref<eng::SceneObject>& parent, eng::Vec2 size,
                                    eng::Vec2 anchor, eng::Vec2 pos);

// Distances kept free at each edge of a parent.
struct Margins {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};
// A node stretched over its parent, inset by `margins`.
eng::Ref<eng::SceneObject> fill(const std::string& name, const eng::Ref<eng::SceneObject>& parent,
                                const Margins& margins = {});

// The pointer layer "ClickLayer": an invisible catcher over the parent (less `margins`); it sits
// under whatever is built after it.
eng::Ref<ClickLayer> pointerLayer(const eng::Ref<eng::SceneObject>& parent, const Margins& margins = {});

// How a picker row's backdrop looks.
struct Backdrop {
    eng::Color color;
    float margin = 24;        // its extra width and height over the row
    std::string sprite = {};  // shown when that picture exists
    float sliceBorder = 0;    // nine-slices the sprite when above 0
    bool catchesPointer = false;
};
// A row of entries laid out from the centre, `spacing` apart, centred `y` above the bottom edge,
// over a backdrop `name` + "Backdrop" built first. Returns the row.
eng::Ref<eng::SceneObject> pickerRow(const std::string& name, const eng::Ref<eng::SceneObject>& parent, eng::Vec2 size,
                                     float y, float spacing, const Backdrop& backdrop);

// A picker entry (its picture goes on the button's image) with its "Lock" icon as first child,
// `lockPos` from its centre. Built without a parent, for a template.
eng::Ref<eng::SceneObject> lockedEntry(const std::string& name, eng::Vec2 size, eng::Vec2 lockSize, eng::Vec2 lockPos);

// The video button: a 320x128 button whose first child is its "VideoIcon".
struct VideoButton {
    eng::Ref<eng::SceneObject> object;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::SceneObject> icon;
};
VideoButton videoButton(const std::string& name, const eng::Ref<eng::SceneObject>& parent, eng::Vec2 anchor,
                        eng::Vec2 pos);

// The gear "btnSettings" in the top right corner, `pos` from that corner; it opens the settings panel.
eng::Ref<eng::Button> settingsButton(const eng::Ref<eng::SceneObject>& parent, eng::Vec2 size = {108, 108},
                                     eng::Vec2 pos = {-84, -96});

// The round "btnReturn" in the top left corner, `pos` from that corner.
eng::Ref<eng::Button> returnButton(const eng::Ref<eng::SceneObject>& parent, eng::Vec2 size = {108, 108},
                                   eng::Vec2 pos = {84, -96});

}  // namespace scene_parts
