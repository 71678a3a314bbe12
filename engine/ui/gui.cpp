// GUI labels go to the UI system's painting record.
#include "engine/ui/gui.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace eng {

// Turns a label call into a command for the UI system, dropping it when there is no current engine
// or UI system.
void Gui::label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    Engine* e = Engine::current();
    if (!e) return;
    UiSystem* ui = e->system<UiSystem>();
    if (!ui) return;
    float h = e->screenSize().y;
    GuiLabelCommand cmd;
    cmd.rect = rect;
    // Flips y to the bottom edge: on a screen 1280 high, a y of 100 and a height of 50 give 1130.
    cmd.screenRect = {rect.x, h - rect.y - rect.height, rect.width, rect.height};
    cmd.text = std::string(text);
    cmd.style = style;
    ui->addGuiLabel(std::move(cmd));
}

Vec2 Gui::screenSize() {
    Engine* e = Engine::current();
    return e ? e->screenSize() : Vec2(0, 0);
}

}  // namespace eng
