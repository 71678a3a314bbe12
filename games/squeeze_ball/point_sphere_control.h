// The squeeze ball: pressing a pop-it's bubbles, turning it over, the video button and the skin pickers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_events.h"
#include "toolkit/color_info.h"
#include "games/squeeze_ball/manifest.h"
#include "games/squeeze_ball/torus_info.h"
#include "shell/scene_control.h"
#include "shell/video_gate.h"
#include "shell/video_skin_picker.h"
#include "toolkit/click_layer.h"

// The squeeze ball toy's controller: the pop-it models ("tori") and their bubbles ("spheres").
// The controller of the scene "SqueezeBall". The shown model is a child of this object, turned to
// Euler (-90, 0, 0) so that its local +y (the front face) looks at the camera; a turn-over spins
// this object about its own Y axis, 9 degrees a frame.
class PointSphereControl : public SceneControl {
public:
    enum class SPHERE_TYPE { NORMAL = 0, POSITIVE = 1, REVERSE_SIDE = 2 };
    enum class VIDEO_TYPE { NORMAL = 0, IS_SHOW_VIDEO_BUTTON = 1, IS_VIDEO_BUTTON = 2 };

    // Scene data.
    // Free turn-overs left before the button asks for a video.
    int needTurnOutCount = 2;
    // Free turn-overs again after a watched video.
    int turnOutCountAfterVideo = 3;
    // The models in picker order (at least one) and the colours in picker order.
    std::vector<TorusInfo> torusInfoList;
    std::vector<ColorInfo> colorInfos;
    // Parents and templates of the picker entries: an image with a button; a model entry's first
    // child is its lock icon, a colour entry's first child is its badge, whose first child has a text.
    eng::Ref<eng::SceneObject> torusViewGo;
    eng::Template torusShowGo;
    eng::Ref<eng::SceneObject> colorViewGo;
    eng::Template colorShowGo;
    // Shown when a side is done; its first child is the video icon.
    eng::Ref<eng::SceneObject> btnVideo;
    // The scene's pointer layer.
    eng::Ref<ClickLayer> clickLayer;
    // A bubble whose collider has this world radius pops at pitch 1; a smaller one higher, by
    // (popReferenceRadius / radius)^1.5, and each pop moves up or down at random by up to
    // popPitchSpread of that.
    float popReferenceRadius = 0.27f;
    float popPitchSpread = 0.02f;

    // Pointer handler of the pointer layer's down and drag notifications, of every finger. A drag
    // presses every bubble on the segment from that press's last point to this one, however far
    // apart they are.
    void mouseClick(const eng::PointerEventData& eventData);
    // Presses one bubble from the front (isReverse false) or from the back; `anitor` is the
    // bubble's animator.
    void clickSphere(const eng::Ref<eng::Animator>& anitor, bool isReverse);
    // Shows model selectIndex (from the pool when it was shown before), front side, unrotated.
    void changeShowTorus(int selectIndex);
    // Applies colour clickIndex to the shown model.
    void changeShowColor(int clickIndex);
    // Every bubble of the shown model back to "sphere_type" 0.
    void refreshSphereAnitor();
    // Starts a turn-over.
    void changeRotate();
    // Press handlers of the video button and of the return button.
    void onBtnVideo();
    void onBtnReturn() override;
    // The pop of a bubble whose collider has world radius `radius`.
    void playAudioClickSphere(float radius);
    // The pitch of that pop before its random part.
    float popPitch(float radius) const;
    void playAudioClickBtn();
    void playVibrate();

    // The player chose model index (the same as a press on its picker entry, without the sound).
    void onChangeTorus(int index);
    // The colour's preference key: its picture's name + "_COLOR_TIME".
    std::string getColorPrefsName(int selectIndex) const;
    // Taps still needed to unlock the colour; the first reading stores its advertCount.
    int getColorAdvertCount(int selectIndex);

    // State, for the scene's other parts and for inspection.
    int currIndex = 0;
    std::vector<std::string> torusOpenList;
    int isSphereClick = -1;
    int maxSphereCount = 0;
    int currSphereCount = 0;
    bool isCanClickSphere = false;
    bool isReverseSide = false;
    bool isChangeRotate = false;
    eng::Ref<eng::SceneObject> currTorusGo;
    std::map<std::string, eng::Ref<eng::SceneObject>> torusPoolDic;
    int currColorIndex = 0;
    VIDEO_TYPE videoType = VIDEO_TYPE::NORMAL;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void initGame();
    void createTorusView();
    void createColorView();
    void changeModel(int selectIndex);
    void changeColor(int selectIndex);
    // Appends a model's name to the unlocked list and saves the list at once.
    void unlockTorus(const std::string& name);
    // The badge (first child) of colour entry i, and the lock icon of model entry i; empty when missing.
    eng::Ref<eng::SceneObject> entryFirstChild(const eng::Ref<eng::SceneObject>& view, int i) const;
    void setBadgeText(int selectIndex, int remaining);
    // One ray from the camera through a screen point; presses the bubble of the facing side it meets.
    void pressAt(eng::Vec2 screen, eng::Ref<eng::SceneObject>& lastHit);
    // Screen pixels between the rays of a swept drag: a small part of a bubble on any phone.
    float sweepStep() const;

    // The last point of each finger's press in progress, where its next drag segment starts.
    std::map<int, eng::Vec2> lastPointer_;

    std::string gameName = squeeze_ball::manifest.gameName;
    VideoSkinPicker torusPicker;
    VideoGate videoGate;
};
