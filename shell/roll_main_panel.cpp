// Building the chooser's rows and answering clicks on their entries.
#include "shell/roll_main_panel.h"

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "services/android_handle.h"

// Turns the panel's flat list of entries into rows, and a click on a slot into a scene load or a
// jump to another app. The panel's awake cuts the list into groups, and createItem clones the row
// template for each group. The row's init keeps its group, so that onClick can find the entry
// again by slot index.
void RollItem::init(std::vector<MainInfo> list) {
    infos = std::move(list);
    for (size_t k = 0; k < infoItems.size(); ++k) {
        auto& slot = infoItems[k];
        if (k < infos.size()) {
            slot->setActive(true);
            slot->getComponent<eng::Image>()->setSprite(infos[k].sceneIcon);
            slot->transform().child(0)->setActive(infos[k].isAd);
        } else {
            slot->setActive(false);
        }
    }
    comingSoon->setActive(infos.empty());
}

void RollItem::onClick(int index) {
    if (index < 0 || index >= static_cast<int>(infos.size())) return;
    const MainInfo& info = infos[static_cast<size_t>(index)];
    if (!info.isOpen) return;
    if (info.isAd) {
        AndroidHandle::jumpApp(info.sceneName);
        return;
    }
    AndroidHandle::showInterstitialAd();
    engine().loadScene(info.sceneName);
}

void RollMainPanel::awake() {
    std::vector<MainInfo> row;
    for (size_t i = 0; i < mainInfos.size(); ++i) {
        row.push_back(mainInfos[i]);
        // A row is closed when it is full or when the entries run out, so five entries give rows
        // of 2, 2 and 1.
        if (row.size() >= kEntriesPerRow || i + 1 == mainInfos.size()) {
            createItem(row);
            row.clear();
        }
    }
    // With no entries at all, this is the only row.
    createItem({});
}

void RollMainPanel::createItem(std::vector<MainInfo> infos) {
    auto item = engine().instantiate(itemPrefab);
    item->getComponent<RollItem>()->init(std::move(infos));
    item->transform().setParent(content, true);
    item->transform().setLocalScale({1, 1, 1});
}
