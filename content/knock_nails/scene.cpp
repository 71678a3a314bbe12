// The scene "KnockNails": the cameras over the board, the pointer layer, score, continue and return
// buttons, the hammer picker, the hammers, the effect layer and the controller with its layouts
// and idle timer.
#include "content/common/scene_parts.h"
#include "content/common/tuning.h"
#include "content/knock_nails/knock_nails_content.h"
#include "content/shell/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "games/knock_nails/knock_nail_control.h"
#include "games/knock_nails/nail_manager.h"
#include "games/knock_nails/nail_pos_list.h"
#include "toolkit/effect_layer.h"
#include "toolkit/waiting_time.h"

namespace knock_nails_content {

namespace {

namespace parts = scene_parts;
namespace ui = shell_content::ui;
using eng::Color;
using eng::Vec3;

// Both cameras look at the board from its near edge, as a player leaning over a bench would.
const Vec3 kCameraPosition{0, -2.4f, -8.0f};
const Vec3 kCameraEuler{-9, 0, 0};
// The hammers' striking faces sit this far in front of the board (a fresh nail's head).
constexpr float kHammerZ = 1.47f;

// One picker entry: the skin's picture on a tile, as a button; its lock icon is the first child.
eng::Template hammerEntry() {
    return eng::Template(kHammerEntryTemplate, [] {
        return parts::lockedEntry("HammerItem", {120, 120}, {44, 44}, {40, -40});
    });
}

eng::Ref<eng::Camera> camera(const std::string& name) {
    auto c = parts::camera(name, kCameraPosition, Color::rgb255(250, 238, 224));
    c->transform().setEulerAngles(kCameraEuler);
    c->fieldOfView = 60;
    return c;
}

}  // namespace

void buildScene(eng::Scene& scene) {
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

    const auto tuned = tuning::Values::load(knock_nails::manifest.folder);
    const auto skins = tuned.list("hammers");
    std::vector<eng::Ref<eng::SceneObject>> hammers;
    for (const auto& s : skins) hammers.push_back(buildHammer(scene.engine().resources(), s.text("kind").c_str(), {0.9f, -1.6f, kHammerZ}));
    for (size_t i = 1; i < hammers.size(); ++i) hammers[i]->setActive(false);

    auto root = parts::canvasRoot(scene);
    auto clickLayer = parts::pointerLayer(root);

    auto scoreBack = parts::anchored("ScoreBackdrop", root, {220, 96}, {0.5f, 1}, {0, -96});
    ui::image(scoreBack, Color(1, 1, 1, 0.7f), "Sprites/btn_round")->setRaycastTarget(false);
    auto scoreNode = parts::anchored("Score", root, {220, 96}, {0.5f, 1}, {0, -96});
    auto score = ui::text(scoreNode, "0", 60, ui::palette::ink, true);
    score->setRaycastTarget(false);

    // The frame around the entries takes presses too, so a tap that misses an entry never reaches the board.
    auto picker = parts::pickerRow("HammerView", root, {576, 126}, 110, 20,
                                   {.color = Color(1, 1, 1, 0.6f), .catchesPointer = true});

    auto video = parts::videoButton("btnVideo", root, {0.5f, 0}, {0, 300});
    // The first boards continue for free; the mark comes with the third.
    video.icon->setActive(false);

    auto returnButton = parts::returnButton(root);
    parts::settingsButton(root);

    auto boardObject = eng::SceneObject::create("NailManager");
    auto manager = boardObject->addComponent<NailManager>();
    manager->nailParent = nails;
    manager->shadowParent = shadows;
    auto& res = scene.engine().resources();
    manager->nailPrefab = res.getTemplate(kNailTemplate);
    manager->shadowPrefab = res.getTemplate(kShadowTemplate);

    auto controlObject = eng::SceneObject::create("KnockNailControl");
    auto layouts = controlObject->addComponent<NailPosList>();
    for (auto& l : boardLayouts()) layouts->table.push_back({l});
    controlObject->addComponent<WaitingTime>()->time = tuned.number("idleSeconds");
    auto control = controlObject->addComponent<KnockNailControl>();
    control->mainCamera = mainCamera;
    control->uiParent = root;
    control->gameCamera = gameCamera;
    control->clickLayer = clickLayer;
    control->nailManager = manager;
    control->speed = 0.5f;
    control->boardsPerVideo = tuned.integer("boardsPerVideo");
    control->btnVideo = video.object;
    control->videoIcon = video.icon;
    control->score = score;
    control->hammer2DParent = picker;
    control->hammer2DPrefab = hammerEntry();
    for (size_t i = 0; i < hammers.size(); ++i)
        control->hammerInfoList.push_back(
            {hammers[i], parts::picture("Sprites/" + skins[i].text("picture"), {160, 160}), skins[i].flag("isAdvert")});
    control->hammer = hammers[0]->getComponent<Hammer>();

    auto weak = control;
    video.button->onClick.addListener([weak] { weak->onBtnVideo(); });
    returnButton->onClick.addListener([weak] { weak->onBtnReturn(); });
}

}  // namespace knock_nails_content
