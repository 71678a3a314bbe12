// The screen-space overlay canvas that scales a reference layout to the real screen, and canvas groups.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/safe_area.h"

namespace eng {

class SceneObject;
class RectTransform;

// A root of drawn UI. Its children are laid out in canvas units; the canvas scales them so the
// world coordinates of every element are screen pixels (origin bottom left).
//
// Scaling: with ScaleWithScreenSize the scale is a blend, in log space, of
// areaWidth/referenceWidth and areaHeight/referenceHeight by matchWidthOrHeight (0 width,
// 1 height). The default matches the width: the game is portrait and its rows and grids span the
// whole width, so on a taller or shorter phone the width stays exact and the height gains or loses
// canvas units. A 720x1280 layout shown on 360x640 or 1080x1920 scales by 0.5 or 1.5 either way.
// With Expand the smaller of the two ratios wins, so the whole reference layout always fits and
// the canvas only ever gains units: height on a tall phone, width on a short one.
//
// The area is the engine's safe area (the screen less a banner and the device's insets): the
// canvas covers exactly that, so bars anchored to its edges stay clear of the banner.
//
// Draw order: canvases by sortingOrder (lower first), ties in hierarchy order; inside a canvas,
// depth first in sibling order, so the last child draws on top.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.0f;
    // The scale used by ConstantPixelSize.
    float constantScaleFactor = 1.0f;
    int sortingOrder = 0;
    // Covers the whole screen, insets and all: for what is shown in the insets themselves.
    bool ignoresSafeArea = false;

    // Canvas units to screen pixels, as last applied.
    float scaleFactor() const { return scale_; }
    // The scale this canvas uses on an area of the given size.
    float scaleFor(Vec2 area) const;
    // Places and scales the canvas over the safe area of a screen of that size (the running
    // engine's insets; none without an engine).
    void applyScreen(Vec2 screen);
    // Places and scales the canvas over `size` pixels at `origin`: centred there, sized
    // size / scale in canvas units.
    void applyArea(Vec2 origin, Vec2 size);

    // A root object with a canvas already fitted to the screen, so builders can place elements by
    // world position at once (a canvas added by hand is fitted when its creation runs).
    static Ref<Canvas> create(std::string name = "Canvas");

    // The outermost enabled canvas above (or on) the object, or null.
    static Canvas* rootCanvasOf(SceneObject& object);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    float scale_ = 1.0f;
};

// Fades and gates a subtree: its alpha multiplies the drawn colours; clearing interactable makes
// the buttons below non-interactable; clearing blocksRaycasts lets pointers pass through it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Fade targets for tweens.
    float getAlpha() const { return alpha; }
    void setAlpha(float a) { alpha = a; }

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined effect of the enabled groups on the object and its ancestors.
    static Effect effectOn(SceneObject& object);
};

}  // namespace eng
