// Text labels for the immediate-mode GUI pass, recorded for the renderer during painting.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_assets.h"

namespace eng {

struct GuiStyle {
    int fontSize = 14;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    // None: the renderer's default font.
    std::shared_ptr<Font> font;
    bool wordWrap = false;
};

// One label to draw on top of everything else.
struct GuiLabelCommand {
    Rect rect;        // GUI coordinates: pixels from the top left, as given
    Rect screenRect;  // the same rectangle in screen pixels from the bottom left
    std::string text;
    GuiStyle style;
};

// Call from Component::onGui. Labels count only in the painting pass (GuiEvent::Repaint); those
// drawn while handling pointer events are ignored, as nothing is painted then. Needs the UI system
// (installUi); without it labels are dropped.
class Gui {
public:
    static void label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
    // Drawable size in pixels, as the platform reports it now.
    static Vec2 screenSize();
};

}  // namespace eng
