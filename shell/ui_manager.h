// Keeps a full-screen scroll view and its grid's cell width fitted to the screen size.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

class SizeManager;

// Needs a SizeManager in the loaded scene: enabling it without one throws eng::NullReferenceError.
class UIManager : public eng::Component {
public:
    // Scene data.
    eng::Ref<eng::RectTransform> scrollView;
    eng::Ref<eng::GridLayoutGroup> glg;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void onSizeValueChange(int width, int hight);

    // The watcher subscribed to, so the handler is removed from that one.
    eng::Ref<SizeManager> watcher;
    std::optional<eng::Event<int, int>::Id> subscription;
};
