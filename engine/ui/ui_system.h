// The UI system: canvases follow the screen, layouts run, pointer events reach UI handlers, and
// the frame's UI and GUI labels are collected for the renderer.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/ui/pointer_events.h"

namespace eng {

// One drawn UI element, in drawing order (first drawn first).
struct UiDrawCommand {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Ref<SceneObject> object;
    int sortingOrder = 0;  // of its canvas
    // Screen pixels, origin bottom left: bottom left, top left, top right, bottom right. They carry
    // rotation and scale; `rect` is the axis-aligned box around them.
    std::array<Vec2, 4> corners{};
    Rect rect;
    // Drawn only inside this screen rectangle (a scroll view's viewport), when set.
    std::optional<Rect> clip;
    // Graphic colour times the button tint times the canvas groups' alpha.
    Color color;
    std::shared_ptr<UiMaterial> material;
    // Images.
    std::shared_ptr<Sprite> sprite;
    std::string spriteName;
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    // Screen pixels per unit of the element's own rect (the canvas's scale times the element's):
    // what a sliced image's borders, given in canvas units, are drawn at.
    Vec2 unitScale{1, 1};
    // Texts.
    std::string text;
    std::shared_ptr<Font> font;
    std::string fontName;
    float fontSize = 0;  // in screen pixels: the font size times the element's vertical scale
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// Frame hooks: input() first follows the screen size and lays out, then routes this frame's
// pointer events (before the GUI pass sees them); update() opens the painting record for GUI
// labels; render() lays out again and collects the draw list (renderers read it in their own
// render(), added after this system, or after the frame).
//
// Routing: a press goes to the topmost raycast target under the pointer (last drawn, only active
// and enabled graphics with raycastTarget set and no canvas group blocking raycasts), then up to
// the nearest object with a pointer-down handler; with none, the nearest with a click handler
// takes the press. Drags go to the nearest drag handler above the pressed target once the pointer
// has moved dragThreshold pixels from the press; if that is another object than the one that took
// the press, the press is let go (it gets its pointer-up and no click). The release goes to the
// object that took the press, and a click follows when the release is over that same object. A
// release away from the press's last point is a move there first, so drags reach the release point.
//
// Each finger has its own press. Fingers after the first reach only EveryFingerHandler components.
class UiSystem : public System {
public:
    float dragThreshold = 10.0f;
    // Raised with the new size when the screen size changes (not for the first size seen).
    Event<Vec2> screenResized;

    Vec2 screenSize() const { return screen_; }
    // The frame number of the last change of screen size, or -1.
    int lastResizeFrame() const { return lastResizeFrame_; }

    void input(Engine& engine) override;
    void update(Engine& engine, float dt) override;
    void render(Engine& engine) override;
    void sceneUnloading(Engine& engine, Scene& scene) override;
    std::string_view name() const override { return "ui"; }
    unsigned phases() const override { return kInput | kUpdate | kRender | kSceneChange; }

    // Rescales canvases to the current screen, runs layouts and refreshes button tints.
    void refresh(Engine& engine);
    // Routes one pointer event as input() does.
    void dispatch(Engine& engine, const PointerEvent& event);

    // The topmost raycast target at a screen point, or none; all of them, topmost first.
    Ref<SceneObject> raycast(Engine& engine, Vec2 screen) const;
    std::vector<Ref<SceneObject>> raycastAll(Engine& engine, Vec2 screen) const;

    // The press in progress of a finger (the first by default), if any.
    const PointerEventData* currentPress(int finger = 0) const {
        auto it = presses_.find(finger);
        return it == presses_.end() ? nullptr : &it->second;
    }

    // The draw list of the last render(), and a fresh one.
    const std::vector<UiDrawCommand>& drawList() const { return drawList_; }
    // Adds a command on top of this frame's list (after render(), before the renderer draws);
    // for overlays that are not scene objects, such as the desktop host's cards.
    void appendDrawCommand(UiDrawCommand command) { drawList_.push_back(std::move(command)); }
    // Moves everything this frame draws by `offset` pixels (a shake).
    void offsetDrawList(Vec2 offset);
    std::vector<UiDrawCommand> buildDrawList(Engine& engine) const;

    // GUI labels of the last painting pass.
    const std::vector<GuiLabelCommand>& guiLabels() const { return guiLabels_; }
    void addGuiLabel(GuiLabelCommand cmd);

private:
    void watchScreen(Engine& engine);
    void pressDown(Engine& engine, const PointerEvent& event);
    void movePress(Engine& engine, PointerEventData& d, Vec2 position);
    void releasePress(int finger, Vec2 position, bool allowClick, Engine& engine);

    Vec2 screen_{0, 0};
    bool screenSeen_ = false;
    int lastResizeFrame_ = -1;
    std::map<int, PointerEventData> presses_;
    std::vector<UiDrawCommand> drawList_;
    std::vector<GuiLabelCommand> guiLabels_;
    bool painting_ = false;
};

// Adds the UI system to the engine (once) and registers the sprite and font loaders.
UiSystem& installUi(Engine& engine);

}  // namespace eng
