// The carousel chooser: one entry at a time, stepped with left and right buttons.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "shell/main_info.h"
#include "shell/panel.h"

class MainPanel : public Panel {
public:
    // Template data. At least one entry is needed.
    std::vector<MainInfo> mainInfos;
    // The start button, shown for an open entry; btnCS is shown instead for a closed one.
    eng::Ref<eng::SceneObject> btnClick;
    eng::Ref<eng::SceneObject> btnCS;
    // Objects with buttons that step to the next and the previous entry.
    eng::Ref<eng::SceneObject> btnRight;
    eng::Ref<eng::SceneObject> btnLeft;
    eng::Ref<eng::Image> sceneImage;

    // Bound to btnClick: loads the current entry's scene after an interstitial request, if open.
    void onBtnLoadScene();
    // Bound to btnRight and btnLeft; neither wraps around.
    void onBtnClickRight();
    void onBtnClickLeft();

    int currentIndex() const { return currIndex; }

protected:
    void start() override;

private:
    // Throws eng::Error when there are no entries.
    void showCurrent();
    void refreshArrows();

    int currIndex = 0;
};
