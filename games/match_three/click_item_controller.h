// A match-three item's kind and sounds, and the operations the game calls on it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "games/match_three/click_item_view.h"

// Plain data of one item.
struct ClickItemModel {
    // The index of the item's model as decimal text; items match when these texts are equal.
    std::string id;
    bool isClick = false;
};

// Sounds a model template may carry; an empty optional leaves the controller's own value.
class ItemAudio : public eng::Component {
public:
    std::optional<std::string> clickAudio;
    std::optional<std::string> mergeAudio;
};

class ClickItemController : public eng::Component {
public:
    ClickItemModel data;
    eng::Ref<ClickItemView> view;
    // Played when the item is sent to a slot.
    std::string clickAudio = "Click";
    // Played as well when the item is the middle one of a merging triple; empty: none.
    std::string mergeAudio;

    void click();
    void unClick();
    // Plays clickAudio and flies the item to the slot at world position p.
    void select(const eng::Vec3& p, FlyEnd flyEnd);
    void goBack();
    void destroySelf();

protected:
    void start() override;

private:
    // The view, looked up at once when asked for before the first frame.
    ClickItemView& ensureView();
};
