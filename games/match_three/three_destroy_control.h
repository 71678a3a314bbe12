// The match-three scene: levels of random triples dropped on a floor, the level caption behind a
// fading cover, the celebration and continue button, the help and the way back to the launcher.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/graphic.h"
#include "games/match_three/click_item_manager.h"
#include "games/match_three/manifest.h"
#include "shell/scene_control.h"
#include "shell/video_gate.h"

// The controller of the scene "MatchThree". Level n's caption reads "LEVEL n"; before levels 3,
// 6, 9... the continue button asks for a video.
class ThreeDestroyControl : public SceneControl {
public:
    // Scene data.
    // The item models; a model's index is the kind of the items cloned from it.
    std::vector<eng::Template> models;
    // Triples per level: at least x, below y (exactly x when they are equal); truncated.
    eng::Vec2 rangeCount{2, 5};
    // Low and high end of the drop coordinates x and z under itemParent.
    eng::Vec2 rangeX{-2, 2};
    eng::Vec2 rangeZ{-2, 2};
    // Parent of every item, at the world origin without rotation or scale.
    eng::Ref<eng::SceneObject> itemParent;
    // Where on screen the slot bar is to appear (an element of the overlay UI).
    eng::Ref<eng::SceneObject> gridUI;
    eng::Ref<ClickItemManager> clickItemManager;
    // The continue button and the video mark on it.
    eng::Ref<eng::SceneObject> btnVideo;
    eng::Ref<eng::SceneObject> videoIcon;
    // The full-screen cover of level changes and the level caption.
    eng::Ref<eng::Image> mask;
    eng::Ref<eng::Text> levelCaption;
    // Before every this many levels the continue button asks for a video.
    int levelsPerVideo = 3;
    // Played when a level is completed.
    std::vector<eng::Ref<eng::ParticleSystem>> effects;

    // Bound to the help, continue and return buttons.
    void onHelp();
    void onClickVideo();
    void onBtnReturn() override;

    // State, for inspection.
    int level() const { return completeCount; }
    int triplesLeft() const { return mergeCount; }

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    void updateGridPosition();
    eng::Vec4 placement() const;
    float getZ(const eng::Vec3& p);
    void playMaskAni();
    void createAllItem();
    std::vector<int> getIds();
    void createItem(int ID);
    void help();
    void autoSelect(int time);
    void checkMergeAll();
    void showBtnVideo();
    // A uniform draw in [0, 1) from the controller's own generator.
    float draw();

    std::string gameName = match_three::manifest.gameName;
    std::map<int, eng::Template> items;
    std::mt19937 rand;
    int mergeCount = 0;
    // The screen size and where the bar's marker was on it when the bar was last placed under it.
    eng::Vec4 placedFor{-1, -1, -1, -1};
    int completeCount = 1;
    // Continue and help ask for their videos apart.
    VideoGate continueGate;
    VideoGate helpGate;
};
