// The scene "ChopSponge": camera, cutting board, the row of sponges, the knives, the pointer
// layer, the knife picker, the video and return buttons, and the controller with its idle timer.
#include "content/chop_sponge/chop_sponge_content.h"
#include "content/shell/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "games/chop_sponge/chop_sponge_control.h"
#include "toolkit/waiting_time.h"

namespace chop_sponge_content {

namespace {

namespace ui = shell_content::ui;
using eng::Color;
using eng::Vec2;

// Seconds without a touch before the video button comes up.
constexpr float kIdleSeconds = 20.0f;

// The picture at `path`; a plain one of that name when the media have none, so that names (and
// the lock keys made from them) never depend on which files are present.
std::shared_ptr<eng::Sprite> picture(const std::string& path, Vec2 size) {
    auto& res = eng::Engine::get().resources();
    if (auto s = res.get<eng::Sprite>(path)) return s;
    auto s = std::make_shared<eng::Sprite>();
    s->name = path.substr(path.find_last_of('/') + 1);
    s->size = size;
    res.add<eng::Sprite>(path, s);
    return s;
}

struct KnifeEntry {
    KnifeLook look;
    const char* picture;
    bool isAdvert;
};
const KnifeEntry kKnives[] = {
    {{"chef", 0xDDE5EC, 0x3D4A6B, 0.17f, false}, "Sprites/knife_chef", false},
    {{"cleaver", 0xC9D3DC, 0x8A5A3C, 0.24f, true}, "Sprites/knife_cleaver", false},
    {{"candy", 0xFFD1E3, 0xFF8A80, 0.18f, false}, "Sprites/knife_candy", true},
    {{"gold", 0xFFE08A, 0x6B4A9E, 0.17f, false}, "Sprites/knife_gold", true},
};

// Pastel sponge colours.
const uint32_t kColors[] = {0xFFE27A, 0xFFB3C7, 0x9EDFC4, 0xA8D4F5, 0xC9B6F2, 0xFFC49E, 0xB8E986};

Color fromHex(uint32_t rgb) { return Color::rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A knife picker entry: the knife's picture as a button on a soft tile, its lock icon as first child.
eng::Template knifeEntry() {
    return eng::Template(kKnifeEntryTemplate, [] {
        auto o = ui::node("KnifeItem", {}, {116, 116});
        ui::image(o, Color::white());
        o->addComponent<eng::Button>();
        auto lock = ui::node("Lock", o, {40, 40}, {38, -38});
        ui::image(lock, ui::palette::ink, "Sprites/icon_lock")->setRaycastTarget(false);
        return o;
    });
}

std::shared_ptr<eng::Material> plain(const std::string& name, Color c) {
    auto m = std::make_shared<eng::Material>("Standard", name);
    m->setColor(c);
    return m;
}

void buildBoard() {
    // A light wooden cutting board under the row, on a soft table top.
    auto table = eng::SceneObject::create("Table");
    table->transform().setPosition({0, -0.07f, 1.2f});
    auto tr = table->addComponent<eng::MeshRenderer>();
    tr->mesh = eng::meshes::box({8, 0.04f, 8});
    tr->setSharedMaterial(plain("Table", Color::rgb255(255, 231, 214)));
    tr->castShadows = false;

    auto board = eng::SceneObject::create("Board");
    board->transform().setPosition({0, -0.03f, 0.45f});
    auto br = board->addComponent<eng::MeshRenderer>();
    br->mesh = eng::meshes::box({1.36f, 0.06f, 1.9f});
    br->setSharedMaterial(plain("Board", Color::rgb255(238, 204, 160)));
    br->castShadows = false;
}

void buildScene() {
    auto cameraObject = eng::SceneObject::create("Main Camera");
    cameraObject->setTag(eng::Camera::kMainTag);
    cameraObject->transform().setPosition({0, 1.75f, -1.95f});
    cameraObject->transform().lookAt({0, 0.18f, 0.42f});
    auto camera = cameraObject->addComponent<eng::Camera>();
    camera->fieldOfView = 52;
    camera->backgroundColor = Color::rgb255(255, 243, 224);

    buildBoard();

    auto spongesParent = eng::SceneObject::create("Sponges");
    auto managerObject = eng::SceneObject::create("SpongeManager");
    auto manager = managerObject->addComponent<SpongeManager>();
    manager->SpongesParent = spongesParent;
    manager->SpongePrefab = eng::Engine::get().resources().getTemplate(kSpongeTemplate);
    manager->count = 5;
    for (uint32_t rgb : kColors) manager->colorInfos.push_back({nullptr, fromHex(rgb), false, 0});

    // The knives hover over the gap behind the front sponge.
    std::vector<eng::Ref<eng::SceneObject>> knives;
    for (const auto& k : kKnives) {
        auto knife = buildKnife(k.look);
        knife->transform().setPosition({-0.04f, 0, kCutZ});
        knives.push_back(knife);
    }

    auto canvas = eng::Canvas::create("Canvas");
    auto root = canvas->objectRef();

    // The pointer layer: a full-screen, invisible catcher under every button.
    auto layer = ui::node("ClickLayer", root, {0, 0});
    auto& lrt = eng::RectTransform::require(*layer);
    lrt.setAnchors({0, 0}, {1, 1});
    lrt.setSizeDelta({0, 0});
    lrt.setAnchoredPosition({0, 0});
    ui::image(layer, Color(1, 1, 1, 0));
    auto clickLayer = layer->addComponent<ClickLayer>();

    // The knife picker along the bottom, on a soft backdrop.
    const Vec2 rowSize{600, 140};
    const float rowY = 130;
    auto backdrop = ui::node("KnifeViewBackdrop", root, rowSize + Vec2(28, 28));
    auto& brt = eng::RectTransform::require(*backdrop);
    brt.setAnchors({0.5f, 0}, {0.5f, 0});
    brt.setAnchoredPosition({0, rowY});
    ui::sliced(ui::image(backdrop, Color(1, 1, 1, 0.6f), "Sprites/panel_bg"), 40);
    auto view = ui::node("KnifeView", root, rowSize);
    auto& vrt = eng::RectTransform::require(*view);
    vrt.setAnchors({0.5f, 0}, {0.5f, 0});
    vrt.setAnchoredPosition({0, rowY});
    auto layout = view->addComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = 24;
    layout->childAlignment = eng::TextAnchor::MiddleCenter;

    auto video = ui::node("btn_video", root, {320, 128});
    auto& vb = eng::RectTransform::require(*video);
    vb.setAnchors({0.5f, 0}, {0.5f, 0});
    vb.setAnchoredPosition({0, 330});
    ui::image(video, Color::rgb255(126, 217, 181), "Sprites/btn_continue");
    auto videoButton = video->addComponent<eng::Button>();
    auto icon = ui::node("VideoIcon", video, {64, 64}, {-112, 0});
    ui::image(icon, Color::white(), "Sprites/icon_video")->setRaycastTarget(false);

    auto back = ui::node("btnReturn", root, {108, 108});
    auto& rrt = eng::RectTransform::require(*back);
    rrt.setAnchors({0, 1}, {0, 1});
    rrt.setAnchoredPosition({84, -96});
    ui::image(back, ui::palette::peach, "Sprites/btn_return");
    auto returnButton = back->addComponent<eng::Button>();

    auto controlObject = eng::SceneObject::create("ChopSpongeControl");
    controlObject->addComponent<WaitingTime>()->time = kIdleSeconds;
    auto control = controlObject->addComponent<ChopSpongeControl>();
    control->mainCamera = camera;
    control->UIParent = root;
    control->clickLayer = clickLayer;
    control->spongeManager = manager;
    control->btn_video = video;
    control->Knife2DParent = view;
    control->Knife2DPrefab = knifeEntry();
    for (size_t i = 0; i < knives.size(); ++i)
        control->KnifeInfoList.push_back({knives[i], picture(kKnives[i].picture, {160, 160}), kKnives[i].isAdvert});

    auto weak = control;
    videoButton->onClick.addListener([weak] { weak->OnBtnVideo(); });
    returnButton->onClick.addListener([weak] { weak->OnBtnReturn(); });
}

}  // namespace

void installScene(eng::Engine& engine) { engine.registerScene(kSceneName, buildScene); }

}  // namespace chop_sponge_content
