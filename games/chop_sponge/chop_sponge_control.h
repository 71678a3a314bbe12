// The chop-sponge toy: one tap, one chop of the front sponge; the knife picker with its
// video-locked knives; the video button after a number of chops or an idle spell.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_events.h"
#include "games/chop_sponge/knife.h"
#include "games/chop_sponge/knife_info.h"
#include "games/chop_sponge/manifest.h"
#include "games/chop_sponge/sponge_manager.h"
#include "shell/scene_control.h"
#include "shell/video_gate.h"
#include "shell/video_skin_picker.h"
#include "toolkit/click_layer.h"

// The controller of the scene "ChopSponge". Its own object carries the scene's idle timer.
class ChopSpongeControl : public SceneControl {
public:
    // Scene data.
    // Chops counted before the video button comes up.
    int chopsBeforeVideo = 9;
    // The knives in picker order; the first is shown at start and is expected to be free.
    std::vector<KnifeInfo> knifeInfoList;
    // Parent and template of the picker entries: an image with a button, its first child the lock icon.
    eng::Ref<eng::SceneObject> knife2DParent;
    eng::Template knife2DPrefab;
    eng::Ref<ClickLayer> clickLayer;
    eng::Ref<SpongeManager> spongeManager;
    eng::Ref<eng::SceneObject> btnVideo;

    // Pointer handler of the pointer layer's down notification: one tap, one chop.
    void onClick(const eng::PointerEventData& eventData);
    // A chop has gone through (the row has moved).
    void chopEndCB();
    // The idle timer ran out.
    void timeOutCb();
    // The player chose knife `index` (what a press on its picker entry does after its sound).
    void onChangeKnife(int index);
    // Shows knife `index`.
    void showKnife(int index);
    void onBtnVideo();
    void onBtnReturn() override;

    // The knife's lock flag: true while it is locked, also before it was ever written.
    bool isKnifeLocked(int index) const;
    // The knife's lock key: "Knife" + the name of its picture.
    std::string knifeKey(int index) const;

    // State, for inspection.
    const eng::Ref<eng::SceneObject>& chosenKnife() const { return knife_; }
    int count() const { return count_; }
    int allCount() const { return allCount_; }
    bool isVideo() const { return isVideo_; }
    int curIndex() const { return knifePicker.waiting(); }

protected:
    void awake() override;

private:
    // Fills the knife picker (its entries are still called the torus view).
    void createTorusView();
    // The lock icon (first child) of picker entry i; empty when missing.
    eng::Ref<eng::SceneObject> lockIcon(int i) const;
    eng::Ref<::Knife> knifeSwing() const;

    std::string gameName = chop_sponge::manifest.gameName;
    eng::Ref<eng::SceneObject> knife_;
    int count_ = 0;
    int allCount_ = 0;
    bool isVideo_ = false;
    VideoSkinPicker knifePicker;
    VideoGate videoGate;
};
