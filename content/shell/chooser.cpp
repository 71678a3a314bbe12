// The game chooser's templates: the scrolling chooser with its row, and the carousel.
#include <memory>

#include "content/shell/settings.h"
#include "content/shell/shell_content.h"
#include "content/shell/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "games/all_toys.h"
#include "shell/main_panel.h"
#include "shell/roll_main_panel.h"

namespace shell_content {

namespace {

using eng::Ref;
using eng::SceneObject;
using eng::Vec2;
namespace palette = ui::palette;

// Taller phones show more canvas units above and below the 720x1280 layout.
constexpr Vec2 kBackdropSize{720, 2200};
constexpr Vec2 kRowSize{660, 320};
constexpr Vec2 kCardSize{300, 300};
constexpr float kCardX = 162;
constexpr float kRowSpacing = 24;
// The header covers the top 220 units of the 720x1280 layout; the list scrolls below it, down
// to the bottom edge (taller phones show more rows, never less than the 720x1280 layout).
constexpr float kHeaderBottom = 420;
constexpr float kHeaderDepth = ui::kLayoutSize.y / 2 - kHeaderBottom;

// From the gear's edge to the canvas's right edge.
constexpr float kGearMargin = 36;

const char* kBackground = "Sprites/bg_chooser";
const char* kAdBadge = "Sprites/badge_ad";
const char* kComingSoon = "Sprites/coming_soon";

std::vector<MainInfo> buildInfos(eng::Engine& engine) {
    std::vector<MainInfo> infos;
    for (const auto& e : chooserEntries()) {
        MainInfo info;
        info.sceneIcon = ui::sprite(e.picture);
        info.sceneName = e.sceneName;
        info.isAd = e.isAd;
        // An entry whose scene is not registered shows as coming soon instead of failing to load.
        info.isOpen = e.isAd || engine.hasScene(e.sceneName);
        infos.push_back(std::move(info));
    }
    return infos;
}

// A node stretched over its parent less `top` units at the top.
void stretch(const Ref<SceneObject>& o, float top) {
    auto& rt = eng::RectTransform::require(*o);
    rt.setAnchors({0, 0}, {1, 1});
    rt.setOffsetMin({0, 0});
    rt.setOffsetMax({0, -top});
}

// A node of `size` whose centre is `fromTop` units below the top edge of its parent.
void fromTop(const Ref<SceneObject>& o, float fromTopEdge) {
    auto& rt = eng::RectTransform::require(*o);
    rt.setAnchors({0.5f, 1}, {0.5f, 1});
    rt.setAnchoredPosition({0, -fromTopEdge});
}

Ref<SceneObject> panelRoot(const std::string& name) {
    // Over the whole canvas, whatever the phone's shape; the layout below is 720x1280.
    auto root = ui::node(name, {}, ui::kLayoutSize);
    stretch(root, 0);
    // Blocks presses from reaching a toy under the chooser.
    auto backdrop = ui::node("Background", root, kBackdropSize);
    stretch(backdrop, 0);
    ui::image(backdrop, palette::cream, kBackground);
    return root;
}

// One entry card: the picture is the card's own image, the badge its first child.
Ref<SceneObject> card(const std::string& name, const Ref<SceneObject>& row, float x) {
    auto slot = ui::node(name, row, kCardSize, {x, 0});
    ui::image(slot, palette::card);
    slot->addComponent<eng::Button>();
    auto badge = ui::node("AdBadge", slot, {80, 48}, {kCardSize.x / 2 - 52, kCardSize.y / 2 - 36});
    auto badgeImage = ui::image(badge, palette::badge, kAdBadge);
    badgeImage->setRaycastTarget(false);
    if (!badgeImage->sprite()) ui::text(ui::node("Label", badge, {80, 48}), "AD", 24, eng::Color::white(), true);
    badge->setActive(false);
    return slot;
}

Ref<SceneObject> rollItem() {
    auto row = ui::node("RollItem", {}, kRowSize);
    auto item = row->addComponent<RollItem>();
    for (int k = 0; k < RollMainPanel::kEntriesPerRow; ++k) {
        auto slot = card("Item" + std::to_string(k), row, k == 0 ? -kCardX : kCardX);
        slot->getComponent<eng::Button>()->onClick.addListener([item, k] { item->onClick(k); });
        item->infoItems.push_back(slot);
    }
    auto soon = ui::node("ComingSoon", row, {600, 200});
    ui::image(soon, eng::Color(1, 1, 1, 0.5f), kComingSoon)->setRaycastTarget(false);
    // Well inside the dashed border.
    ui::text(ui::node("Label", soon, {500, 64}, {0, 24}), "More toys", 40, palette::softInk, true);
    ui::text(ui::node("Hint", soon, {500, 44}, {0, -30}), "coming soon", 28, palette::softInk);
    item->comingSoon = soon;
    return row;
}

// The title at the top edge; its band reaches far above it for taller phones.
void header(const Ref<SceneObject>& root) {
    float height = kBackdropSize.y / 2 - kHeaderBottom;
    auto band = ui::node("Header", root, {0, height});
    fromTop(band, kHeaderDepth - height / 2);
    // As wide as the canvas.
    auto& bandRect = eng::RectTransform::require(*band);
    bandRect.setAnchors({0, 1}, {1, 1});
    bandRect.setSizeDelta({0, height});
    ui::image(band, palette::blush);
    // Narrow enough to leave the gear its own room on the narrowest canvas (720 units).
    auto plate = ui::node("TitlePlate", root, {456, 156});
    fromTop(plate, ui::kLayoutSize.y / 2 - 535);
    ui::roundedCard(plate, palette::peach)->setRaycastTarget(false);
    ui::text(ui::node("Title", plate, {416, 76}, {0, 25}), "Toy Shelf", 58, palette::ink, true);
    // Small enough to sit well inside the plate's drawn border (its picture has a soft margin),
    // with room left for a font rounded up on a small screen; high enough that its descenders
    // keep clear of the border's inner line.
    ui::text(ui::node("Subtitle", plate, {416, 40}, {0, -25}), "pick a toy and take it easy", 22, palette::softInk);
    // The gear level with the title, a fixed margin from the right edge on every canvas width.
    auto gear = ui::node("btnSettings", root, {88, 88});
    fromTop(gear, ui::kLayoutSize.y / 2 - 535);
    auto& gearRect = eng::RectTransform::require(*gear);
    const float gearY = gearRect.anchoredPosition().y;
    gearRect.setAnchors({1, 1}, {1, 1});
    gearRect.setAnchoredPosition({-kGearMargin - 44, gearY});
    settingsButton(gear);
}

Ref<SceneObject> rollMainPanel() {
    auto root = panelRoot("RollMainPanel");
    auto view = ui::node("ScrollView", root, {680, 0});
    stretch(view, kHeaderDepth);
    // 680 units wide in the middle, however wide the canvas.
    auto& viewRect = eng::RectTransform::require(*view);
    viewRect.setAnchors({0.5f, 0}, {0.5f, 1});
    viewRect.setOffsetMin({-340, 0});
    viewRect.setOffsetMax({340, -kHeaderDepth});
    // Transparent, but it catches drags between the cards.
    ui::image(view, eng::Color(1, 1, 1, 0));
    auto scroll = view->addComponent<eng::ScrollRect>();

    auto content = eng::SceneObject::create("Content", view);
    auto& rt = eng::RectTransform::require(*content);
    rt.setAnchors({0.5f, 1}, {0.5f, 1});
    rt.setPivot({0.5f, 1});
    rt.setSizeDelta({kRowSize.x, 0});
    rt.setAnchoredPosition({0, 0});
    auto layout = content->addComponent<eng::VerticalLayoutGroup>();
    layout->spacing = kRowSpacing;
    layout->padding = {0, 0, 12, 48};
    layout->childAlignment = eng::TextAnchor::UpperCenter;
    content->addComponent<eng::ContentSizeFitter>()->verticalFit = eng::ContentSizeFitter::Fit::PreferredSize;
    scroll->content = content->getComponent<eng::RectTransform>();

    // Drawn over the list, so rows scrolled up pass under the title.
    header(root);

    auto panel = root->addComponent<RollMainPanel>();
    panel->mainInfos = buildInfos(root->engine());
    panel->itemPrefab = root->engine().resources().getTemplate("Panels/RollItem");
    panel->content = content;
    return root;
}

Ref<SceneObject> button(const std::string& name, const Ref<SceneObject>& parent, Vec2 size, Vec2 pos,
                        const std::string& label, eng::Color color) {
    auto o = ui::node(name, parent, size, pos);
    ui::roundedCard(o, color);
    o->addComponent<eng::Button>();
    ui::text(ui::node("Label", o, size), label, 40, palette::ink, true);
    return o;
}

Ref<SceneObject> carousel() {
    auto root = panelRoot("MainPanel");
    header(root);
    auto picture = ui::node("SceneImage", root, {520, 500}, {0, 40});
    auto panel = root->addComponent<MainPanel>();
    panel->sceneImage = ui::image(picture, palette::card);
    panel->btnLeft = button("BtnLeft", root, {100, 140}, {-305, 40}, "<", palette::mint);
    panel->btnRight = button("BtnRight", root, {100, 140}, {305, 40}, ">", palette::mint);
    panel->btnClick = button("BtnClick", root, {360, 130}, {0, -400}, "Play", palette::peach);
    panel->btnCS = button("BtnCS", root, {360, 130}, {0, -400}, "Soon", palette::cream);
    panel->btnCS->getComponent<eng::Button>()->setInteractable(false);

    eng::Ref<MainPanel> p = panel;
    panel->btnLeft->getComponent<eng::Button>()->onClick.addListener([p] { p->onBtnClickLeft(); });
    panel->btnRight->getComponent<eng::Button>()->onClick.addListener([p] { p->onBtnClickRight(); });
    panel->btnClick->getComponent<eng::Button>()->onClick.addListener([p] { p->onBtnLoadScene(); });
    panel->mainInfos = buildInfos(root->engine());
    return root;
}

}  // namespace

const std::vector<ChooserEntry>& chooserEntries() {
    static const std::vector<ChooserEntry> entries = [] {
        std::vector<ChooserEntry> list;
        for (const ToyManifest* toy : toys::kAll)
            list.push_back({toy->sceneName, std::string("Sprites/") + toy->chooserPicture});
        list.push_back({"com.example.puzzles", "Sprites/entry_ad_puzzles", true});
        return list;
    }();
    return entries;
}

void installChooser(eng::Engine& engine) {
    auto& res = engine.resources();
    res.registerTemplate("Panels/RollItem", rollItem);
    res.registerTemplate(PanelsRes::MainPanel.url(), rollMainPanel);
    res.registerTemplate("Panels/MainPanel", carousel);
}

}  // namespace shell_content
