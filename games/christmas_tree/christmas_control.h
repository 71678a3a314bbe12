// The Christmas tree: ornaments dragged from a picker onto the tree or into the trash, snow, rain,
// piano music, video-locked ornaments and the idle video button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_assets.h"
#include "games/christmas_tree/manifest.h"
#include "games/christmas_tree/thumb_manager.h"
#include "shell/scene_control.h"
#include "shell/video_gate.h"
#include "shell/video_skin_picker.h"

// The controller of the Christmas-tree scene. It polls the primary pointer itself every frame and
// finds what lies under it with 2D point queries: the picker entries, ornaments, the tree (an
// object named "tree") and the trash (named "remove") are UI elements with 2D colliders in screen
// pixels. Toggle states live in the buttons' BtnGray.isGray (true: piano paused, snow on, rain on).
class ChristmasControl : public SceneControl {
public:
    struct DecorationInfo {
        // The picker icon; its name forms the ornament's lock key ("Decoration" + name).
        std::shared_ptr<eng::Sprite> before2D;
        // The ornament's look on the scene, and its scale there.
        std::shared_ptr<eng::Sprite> after2D;
        float afterScale = 1;
        // Video-locked until unlocked.
        bool isAdvert = false;
    };

    // Scene data.
    std::vector<DecorationInfo> decorationList;
    // Holds the picker entries only: its i-th child is entry i.
    eng::Ref<eng::SceneObject> decoration2DParent;
    // A picker entry (carries ChristmasItem) and an ornament (carries MoveItem).
    eng::Template decoration2DPrefab;
    eng::Template moveItemPrefab;
    // Holds the ornaments only.
    eng::Ref<eng::SceneObject> moveItemParent;
    // The picker strip; off during a drag and while the video button shows.
    eng::Ref<eng::ScrollRect> scrollRect;
    // Effect objects switched together.
    std::vector<eng::Ref<eng::SceneObject>> snowEffect;
    std::vector<eng::Ref<eng::SceneObject>> rainEffect;
    // Toggles, each with a BtnGray; the reset button; the video button (inactive at start).
    eng::Ref<eng::SceneObject> btnSnow;
    eng::Ref<eng::SceneObject> btnRain;
    eng::Ref<eng::SceneObject> btnAudio;
    eng::Ref<eng::SceneObject> btnReset;
    eng::Ref<eng::SceneObject> btnVideo;

    // Handler of the idle timer: shows the video button and blocks the toy.
    void showVideoBtn();
    // Bound to the video button: a video that succeeds hides it again.
    void onPlayVideo();
    // Bound to the return button: "Bubble", back to "MainScene", full-screen interstitial.
    void onBtnReturn() override;

    // The scene objects of every 2D collider over the screen point, topmost first.
    std::vector<eng::Ref<eng::SceneObject>> checkColliders(eng::Vec2 clickPos) const;
    // A new ornament of that index under moveItemParent.
    eng::Ref<eng::SceneObject> createMoveItem(int index);
    // The lock key of ornament `index`.
    std::string decorationKey(int index) const;

protected:
    void awake() override;
    void update() override;

private:
    void createTorusView();
    void onClickEvent();
    void touchStart();
    void touchMove();
    void touchEnd();
    void unlockDecoration(int index);
    static void switchEffect(const std::vector<eng::Ref<eng::SceneObject>>& effect, bool bo);
    // True while the video button blocks the toy.
    bool blocked() const;
    eng::Vec2 pointer() const;
    void onBtnReset();
    void onBtnAudio();
    void onBtnSnow();
    void onBtnRain();
    // The picker entry of ornament `index`, or none.
    eng::Ref<eng::SceneObject> entry(int index) const;

    std::string gameName = christmas_tree::manifest.gameName;
    eng::Ref<ThumbManager> thumbManager;
    VideoSkinPicker decorationPicker;
    VideoGate videoGate;
};
