// The knock-nail toy: blows on the board, the score, the continue button, the camera slide to a
// new board and the hammer picker.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_assets.h"
#include "games/knock_nails/hammer.h"
#include "games/knock_nails/manifest.h"
#include "games/knock_nails/nail_manager.h"
#include "shell/scene_control.h"
#include "shell/video_gate.h"
#include "shell/video_skin_picker.h"
#include "toolkit/click_layer.h"

// The controller of the knock-nail scene. Its object also carries the board layouts (NailPosList)
// and the idle timer (WaitingTime). The main camera slides along x by `speed` a frame (not scaled
// by frame time) out to x = 10, jumps to -10 while the board is replaced, and slides back to 0.
class KnockNailControl : public SceneControl {
public:
    enum class MoveType { None = 0, One = 1, Two = 2 };

    // One hammer skin of the picker.
    struct HammerInfo {
        // The skin's 3D hammer, placed in the scene, with a Hammer component.
        eng::Ref<eng::SceneObject> hammer3D;
        // The picker picture; its name forms the skin's preference key ("Hammer" + name).
        std::shared_ptr<eng::Sprite> hammer2D;
        // Video-locked until its video has been watched once.
        bool isAdvert = false;
    };

    // Scene data.
    std::vector<HammerInfo> hammerInfoList;
    eng::Ref<ClickLayer> clickLayer;
    // Its ray finds where the hammer lands; off while the main camera slides.
    eng::Ref<eng::Camera> gameCamera;
    eng::Ref<NailManager> nailManager;
    float speed = 0.5f;
    // Every this many finished boards, continuing needs a video.
    int boardsPerVideo = 3;
    // The continue button (bound to onBtnVideo) and its video mark: continuing needs a video while
    // the mark is active.
    eng::Ref<eng::SceneObject> btnVideo;
    eng::Ref<eng::SceneObject> videoIcon;
    eng::Ref<eng::Text> score;
    // Parent (holding nothing else) and template of the picker entries: an image and a button at
    // the root, the lock icon as first child.
    eng::Ref<eng::SceneObject> hammer2DParent;
    eng::Template hammer2DPrefab;
    // The hammer active at start; replaced when the skin changes.
    eng::Ref<::Hammer> hammer;

    // Handler of the pointer layer's down notification.
    void onClick(const eng::PointerEventData& eventData);
    // Bound to the continue and return buttons.
    void onBtnVideo();
    void onBtnReturn() override;
    // The points of a new board, from the NailPosList beside this controller.
    std::vector<eng::Vec2> getRandomList();

    // State, for inspection. cameraPos is the main camera's position during a slide; hammerPos is
    // where the hammer is (its z never changes); isHit says whether the last press struck a nail
    // that still needed blows; curIndex is the skin waiting for its video.
    eng::Vec3 cameraPos{0, 0, 0};
    eng::Vec3 hammerPos{0, 0, 0};
    int passCount = 0;
    int points = 0;
    bool isHit = false;
    MoveType curMove = MoveType::None;
    int curIndex = 0;

protected:
    void awake() override;
    void update() override;

private:
    void addScore();
    void allOver();
    void timeOutCb();
    void playEffect();
    void knockFloorAudio();
    void createTorusView();
    void onChangeHammer(int index);
    void showHammer(int index);
    void cameraMoveStart();
    void moveOne();
    void moveTwo();

    // The entry's lock icon (its first child), or none.
    eng::Ref<eng::SceneObject> lockIcon(int index) const;

    std::string gameName = knock_nails::manifest.gameName;
    VideoSkinPicker hammerPicker;
    VideoGate videoGate;
};
