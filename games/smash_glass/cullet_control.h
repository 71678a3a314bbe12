// The smash glass: every tap on the pane leaves a fading crack, with a breaking sound and a buzz.
#pragma once

#include <string>

#include "engine/anim/tween.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_events.h"
#include "games/smash_glass/manifest.h"
#include "shell/scene_control.h"
#include "shell/video_gate.h"
#include "toolkit/click_layer.h"

// The smash glass toy's controller (a cullet is a piece of broken glass).
// The controller of the scene "SmashGlass". Needs a WaitingTime on its own object (the idle timeout
// brings up the video button). While btnVideo is shown the scene is blocked: taps on the glass and
// presses of the two toggles are ignored until a video succeeds.
class CulletControl : public SceneControl {
public:
    // Scene data.
    // The toy's own sound and vibration toggles: buttons with a BtnGray; grey means off.
    eng::Ref<eng::SceneObject> btnAudio;
    eng::Ref<eng::SceneObject> btnVibrate;
    // Comes up every fifteenth tap and on the idle timeout.
    eng::Ref<eng::SceneObject> btnVideo;
    // Every this many taps the video button comes up.
    int tapsPerVideo = 15;
    // The breathing hint, shown until the first counted tap.
    eng::Ref<eng::SceneObject> tips;
    // The hint breathes this many times (in and out), then rests at its own scale until a touch,
    // the idle timeout or an opened glass wakes it; a scene left alone then draws nothing.
    int hintBreaths = 6;
    // Parent of the cracks, and one crack: a UI image that can fade.
    eng::Ref<eng::SceneObject> culletParent;
    eng::Template culletPrefab;
    // The pointer layer over the glass.
    eng::Ref<ClickLayer> clickLayer;

    // Bound to btnVideo: asks for a rewarded video; its success opens the scene again.
    void onPlayVideo();
    // Bound to the return button: back to the launcher.
    void onBtnReturn() override;

    // Taps counted so far (for inspection).
    int clickCount() const { return clickCount_; }

protected:
    void awake() override;

private:
    void touchStart(const eng::PointerEventData& eventData);
    void showBtnVideo();
    void addCullet(const eng::Vec3& pos);
    // Starts the hint's breathing, unless it is hidden or breathing already.
    void breathe();
    // One toggle press on `button`: ignored while blocked, else "pop" and the grey state flipped.
    void onToggle(const eng::Ref<eng::SceneObject>& button);
    bool blocked() const;
    // Whether the toggle's BtnGray says on.
    static bool isOn(const eng::Ref<eng::SceneObject>& button);

    std::string gameName = smash_glass::manifest.gameName;
    eng::Vec3 breatheVec3{1.2f, 1.2f, 1.2f};
    int clickCount_ = 0;
    eng::TweenHandle breathing_;
    VideoGate videoGate;
};
