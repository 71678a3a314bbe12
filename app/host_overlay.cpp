/*
 * Draws the desktop host's state through the game's own UI draw list. Each frame input() has the
 * host report its banner, and render() applies the shake offset to the list before it appends
 * cards and toasts as image and text commands. The overlay keeps only a reference to the host,
 * which must outlive it.
 */
#include "app/host_overlay.h"

#include <algorithm>

#include "engine/java/desktop/desktop_host.h"
#include "engine/ui/ui_system.h"

namespace toyshelf {

namespace {

using eng::UiDrawCommand;

eng::Rect toRect(const eng::java::HostRect& r) { return {r.x, r.y, r.w, r.h}; }

UiDrawCommand box(const eng::Rect& r, eng::Color color) {
    UiDrawCommand c;
    c.kind = UiDrawCommand::Kind::Image;
    c.rect = r;
    c.corners = {eng::Vec2{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    c.color = color;
    // Boxes and labels share this order, 1,048,576, so it cannot put a text above its background.
    // render() therefore appends each box before its label.
    c.sortingOrder = 1 << 20;
    return c;
}

UiDrawCommand label(const eng::Rect& r, const std::string& text, float size, eng::Color color, eng::TextAnchor align) {
    UiDrawCommand c = box(r, color);
    c.kind = UiDrawCommand::Kind::Text;
    c.text = text;
    c.fontSize = size;
    c.alignment = align;
    return c;
}

}  // namespace

void HostOverlay::input(eng::Engine&) { host_.reportBanner(); }

void HostOverlay::render(eng::Engine& engine) {
    auto* ui = engine.system<eng::UiSystem>();
    // Without a UI system there is no list to draw into, so the host's cards stay unseen.
    if (!ui) return;
    ui->offsetDrawList(host_.shakeOffset());
    eng::Vec2 screen = engine.screenSize();
    const eng::Color ink = eng::Color::rgb255(60, 56, 80);
    for (const auto& card : host_.cards()) {
        // The dimming layer covers the whole screen and goes in before the card, so that it
        // darkens the game and not the card.
        if (card.modal) ui->appendDrawCommand(box({0, 0, screen.x, screen.y}, {0.1f, 0.08f, 0.16f, 0.55f}));
        eng::Rect r = toRect(card.rect);
        ui->appendDrawCommand(box(r, eng::Color::rgb255(255, 250, 244)));
        // The title grows with the card up to a cap: a height of 100 gives 28, while 200 would
        // give 56 and is held at 48.
        float titleSize = std::min(48.0f, r.height * 0.28f);
        ui->appendDrawCommand(label({r.x + 16, r.y + r.height * 0.5f, r.width - 32, r.height * 0.45f}, card.title,
                                    titleSize, ink, eng::TextAnchor::MiddleCenter));
        if (!card.text.empty())
            ui->appendDrawCommand(label({r.x + 16, r.y + r.height * 0.3f, r.width - 32, r.height * 0.2f}, card.text,
                                        titleSize * 0.6f, ink, eng::TextAnchor::MiddleCenter));
        for (const auto& b : card.buttons) {
            eng::Rect br = toRect(b.rect);
            bool positive = b.id == "reward";
            ui->appendDrawCommand(box(br, positive ? eng::Color::rgb255(120, 200, 150) : eng::Color::rgb255(240, 150, 150)));
            ui->appendDrawCommand(label(br, b.label, std::min(36.0f, br.height * 0.5f), eng::Color::white(),
                                        eng::TextAnchor::MiddleCenter));
        }
    }
    for (const auto& t : host_.toasts()) {
        eng::Rect r = toRect(t.rect);
        // Background and text fade together: at an alpha of 0.5 the box is drawn at 0.4 and the
        // text at 0.5.
        ui->appendDrawCommand(box(r, {0.15f, 0.13f, 0.2f, 0.8f * t.alpha}));
        ui->appendDrawCommand(label(r, t.text, std::min(32.0f, r.height * 0.45f), {1, 1, 1, t.alpha},
                                    eng::TextAnchor::MiddleCenter));
    }
}

}  // namespace toyshelf
