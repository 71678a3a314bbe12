// The scrolling game chooser: rows of two entries each, closed by a coming-soon row.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "shell/main_info.h"
#include "shell/panel.h"

// One row of the chooser.
class RollItem : public eng::Component {
public:
    // The row's slots, left to right. Each has an Image for the picture and, as its first child,
    // the advertisement badge; slot k's button calls onClick(k). Template data.
    std::vector<eng::Ref<eng::SceneObject>> infoItems;
    // Shown in the closing row only. Template data.
    eng::Ref<eng::SceneObject> comingSoon;

    // Shows up to infoItems.size() entries; an empty list makes the closing row.
    void init(std::vector<MainInfo> infos);
    // Slot `index` was clicked: loads the entry's scene after an interstitial request, or opens the
    // advertised app. Hidden slots and closed entries ignore clicks.
    void onClick(int index);

    const std::vector<MainInfo>& entries() const { return infos; }

private:
    std::vector<MainInfo> infos;
};

class RollMainPanel : public Panel {
public:
    // Template data: every entry in display order, the row template (with a RollItem) and the
    // scrolling content the rows are put under.
    std::vector<MainInfo> mainInfos;
    eng::Template itemPrefab;
    eng::Ref<eng::SceneObject> content;

    static constexpr int kEntriesPerRow = 2;

protected:
    // The rows are built once, when the panel is cloned.
    void awake() override;

private:
    void createItem(std::vector<MainInfo> infos);
};
