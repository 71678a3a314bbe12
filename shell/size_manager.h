// Watches the screen size in the GUI pass, reports changes and shows the size as a label.
#pragma once

#include <string>

#include "engine/core/engine_local.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/gui.h"

class SizeManager : public eng::Component {
public:
    // Raised with the new width and height when the screen size changes. The first GUI pass
    // always counts as a change; a change seen while nobody listens is not raised later.
    eng::Event<int, int> onSizeValueChange;
    // Style of the size label.
    eng::GuiStyle style;

    // The cached instance while it exists, else the first active one in the loaded scene; empty
    // when there is none.
    static eng::Ref<SizeManager> instance();

    const std::string& text() const { return debugStr; }

protected:
    void onGui(const eng::GuiEvent& event) override;

private:
    static inline eng::EngineLocal<SizeManager, eng::Ref<SizeManager>> instance_;
    std::string debugStr;
    float currentWidth = 0;
    float currentHight = 0;
};
