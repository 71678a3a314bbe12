// The scene "KnockNails": the cameras over the board, the pointer layer, score, continue and return
// buttons, the hammer picker, the hammers, the effect layer and the controller with its layouts
// and idle timer.
#include "content/knock_nails/knock_nails_content.h"
#include "content/shell/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "games/knock_nails/knock_nail_control.h"
#include "games/knock_nails/nail_manager.h"
#include "games/knock_nails/nail_pos_list.h"
#include "toolkit/effect_layer.h"
#include "toolkit/waiting_time.h"

namespace knock_nails_content {

namespace {

namespace ui = shell_content::ui;
using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Both cameras look at the board from its near edge, as a player leaning over a bench would.
const Vec3 kCameraPosition{0, -2.4f, -8.0f};
const Vec3 kCameraEuler{-14, 0, 0};
// The hammers' striking faces sit this far in front of the board (a fresh nail's head).
constexpr float kHammerZ = 1.47f;
// Seconds without a touch before the continue button shows.
constexpr float kIdleSeconds = 30.0f;

struct Skin {
    const char* kind;
    const char* picture;
    bool isAdvert;
};
const Skin kSkins[] = {
    {"steel", "Sprites/hammer_steel", false},
    {"wood", "Sprites/hammer_wood", false},
    {"gold", "Sprites/hammer_gold", true},
    {"mallet", "Sprites/hammer_mallet", true},
};

// The picture at `path`; a plain one of that name when the media have none, so that the skins'
// keys never depend on which files are present.
std::shared_ptr<eng::Sprite> picture(const std::string& path) {
    if (auto s = ui::sprite(path)) return s;
    auto s = std::make_shared<eng::Sprite>();
    s->name = path.substr(path.find_last_of('/') + 1);
    s->size = {160, 160};
    eng::Engine::get().resources().add<eng::Sprite>(path, s);
    return s;
}

// One picker entry: the skin's picture on a tile, as a button; its lock icon is the first child.
eng::Template hammerEntry() {
    return eng::Template(kHammerEntryTemplate, [] {
        auto o = ui::node("HammerItem", {}, {120, 120});
        ui::image(o, Color::white());
        o->addComponent<eng::Button>();
        auto lock = ui::node("Lock", o, {44, 44}, {40, -40});
        ui::image(lock, ui::palette::ink, "Sprites/icon_lock")->setRaycastTarget(false);
        return o;
    });
}

eng::Ref<eng::SceneObject> anchored(const std::string& name, const eng::Ref<eng::SceneObject>& parent, Vec2 size,
                                    Vec2 anchor, Vec2 pos) {
    auto o = ui::node(name, parent, size);
    auto& rt = eng::RectTransform::require(*o);
    rt.setAnchors(anchor, anchor);
    rt.setAnchoredPosition(pos);
    return o;
}

eng::Ref<eng::Camera> camera(const std::string& name) {
    auto o = eng::SceneObject::create(name);
    o->transform().setPosition(kCameraPosition);
    o->transform().setEulerAngles(kCameraEuler);
    auto c = o->addComponent<eng::Camera>();
    c->fieldOfView = 60;
    c->backgroundColor = Color::rgb255(250, 238, 224);
    return c;
}

}  // namespace

void buildScene() {
    auto mainCamera = camera("Main Camera");
    mainCamera->object().setTag(eng::Camera::kMainTag);
    // The game camera stays over the board while the main one slides; it only casts the rays
    // that place the hammer, so it draws nothing (the same view twice would cost a second pass).
    auto gameCamera = camera("GameCamera");
    gameCamera->setEnabled(false);

    buildWorkbench();
    auto nails = eng::SceneObject::create("Nails");
    auto shadows = eng::SceneObject::create("Shadows");
    auto effects = eng::SceneObject::create("EffectLayer");
    effects->addComponent<EffectLayer>();

    std::vector<eng::Ref<eng::SceneObject>> hammers;
    for (const auto& s : kSkins) hammers.push_back(buildHammer(s.kind, {1.2f, -1.6f, kHammerZ}));
    for (size_t i = 1; i < hammers.size(); ++i) hammers[i]->setActive(false);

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

    auto scoreBack = anchored("ScoreBackdrop", root, {220, 96}, {0.5f, 1}, {0, -96});
    ui::image(scoreBack, Color(1, 1, 1, 0.7f), "Sprites/btn_round")->setRaycastTarget(false);
    auto scoreNode = anchored("Score", root, {220, 96}, {0.5f, 1}, {0, -96});
    auto score = ui::text(scoreNode, "0", 60, ui::palette::ink, true);
    score->setRaycastTarget(false);

    auto pickerBack = anchored("HammerViewBackdrop", root, {600, 150}, {0.5f, 0}, {0, 110});
    ui::image(pickerBack, Color(1, 1, 1, 0.6f))->setRaycastTarget(false);
    auto picker = anchored("HammerView", root, {576, 126}, {0.5f, 0}, {0, 110});
    auto layout = picker->addComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = 20;
    layout->childAlignment = eng::TextAnchor::MiddleCenter;

    auto video = anchored("btnVideo", root, {320, 128}, {0.5f, 0}, {0, 300});
    ui::image(video, Color::rgb255(126, 217, 181), "Sprites/btn_continue");
    auto videoButton = video->addComponent<eng::Button>();
    auto icon = ui::node("VideoIcon", video, {64, 64}, {-112, 0});
    ui::image(icon, Color::white(), "Sprites/icon_video")->setRaycastTarget(false);
    // The first boards continue for free; the mark comes with the third.
    icon->setActive(false);

    auto back = anchored("btnReturn", root, {108, 108}, {0, 1}, {84, -96});
    ui::image(back, ui::palette::peach, "Sprites/btn_return");
    auto returnButton = back->addComponent<eng::Button>();

    auto boardObject = eng::SceneObject::create("NailManager");
    auto manager = boardObject->addComponent<NailManager>();
    manager->NailParent = nails;
    manager->ShadowParent = shadows;
    auto& res = eng::Engine::get().resources();
    manager->NailPrefab = res.getTemplate(kNailTemplate);
    manager->ShadowPrefab = res.getTemplate(kShadowTemplate);

    auto controlObject = eng::SceneObject::create("KnockNailControl");
    auto layouts = controlObject->addComponent<NailPosList>();
    for (auto& l : boardLayouts()) layouts->table.push_back({l});
    controlObject->addComponent<WaitingTime>()->time = kIdleSeconds;
    auto control = controlObject->addComponent<KnockNailControl>();
    control->mainCamera = mainCamera;
    control->UIParent = root;
    control->gameCamera = gameCamera;
    control->clickLayer = clickLayer;
    control->nailManager = manager;
    control->speed = 0.5f;
    control->btn_video = video;
    control->VideoIcon = icon;
    control->Score = score;
    control->Hammer2DParent = picker;
    control->Hammer2DPrefab = hammerEntry();
    for (size_t i = 0; i < hammers.size(); ++i)
        control->HammerInfoList.push_back({hammers[i], picture(kSkins[i].picture), kSkins[i].isAdvert});
    control->Hammer = hammers[0]->getComponent<Hammer>();

    auto weak = control;
    videoButton->onClick.addListener([weak] { weak->OnBtnVideo(); });
    returnButton->onClick.addListener([weak] { weak->OnBtnReturn(); });
}

}  // namespace knock_nails_content
