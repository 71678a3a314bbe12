// The scene "SmashGlass": a pane of glass over a calm backdrop, the pointer layer and the cracks'
// parent, the hint, the toy's two toggles, the video and return buttons, and the controller.
#include "content/common/scene_parts.h"
#include "content/common/tuning.h"
#include "content/shell/ui_kit.h"
#include "content/smash_glass/smash_glass_content.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/selectable.h"
#include "games/smash_glass/cullet_control.h"
#include "games/smash_glass/shard_burst.h"
#include "toolkit/btn_gray.h"
#include "toolkit/util.h"
#include "toolkit/waiting_time.h"

namespace smash_glass_content {

namespace {

namespace parts = scene_parts;
namespace ui = shell_content::ui;
using eng::Color;
using eng::Vec2;

// The glass leaves a frame of backdrop around it (canvas units on the 720x1280 layout).
constexpr parts::Margins kGlassMargins{.left = 40, .bottom = 230, .right = 40, .top = 190};
constexpr int kShards = 5;
// Pixels of the pane picture from its edge past its painted frame.
constexpr float kPaneBorder = 24;

const char* const kCracks[] = {"Sprites/crack_1", "Sprites/crack_2", "Sprites/crack_3"};

// One crack of the three shapes, with small splinters of glass around its centre.
eng::Ref<eng::SceneObject> cullet() {
    auto o = ui::node("Cullet", {}, {256, 256});
    auto shape = kCracks[Util::getRandomInt(0, 3)];
    auto img = ui::image(o, Color::rgb255(120, 150, 170), shape);
    img->setRaycastTarget(false);
    // A faint blue tint keeps the white lines readable on the pale glass.
    if (img->sprite()) img->setColor(Color(0.88f, 0.94f, 0.98f, 1));
    for (int i = 0; i < kShards; ++i) {
        float side = 10.0f + 4.0f * static_cast<float>(i % 3);
        auto shard = ui::node("Shard", o, {side, side * 1.6f});
        shard->transform().setLocalEulerAngles({0, 0, 45.0f + 67.0f * static_cast<float>(i)});
        ui::image(shard, Color(0.92f, 0.98f, 1.0f, 0.9f), "Sprites/white")->setRaycastTarget(false);
    }
    o->addComponent<ShardBurst>();
    return o;
}

// A round toggle; grey (off) shows a dimming overlay over the picture.
eng::Ref<eng::SceneObject> toggle(const std::string& name, const eng::Ref<eng::SceneObject>& root, const char* sprite,
                                  Color color, Vec2 pos) {
    auto o = parts::anchored(name, root, {108, 108}, {1, 1}, pos);
    auto img = ui::image(o, color, sprite);
    o->addComponent<eng::Button>();
    auto mask = ui::node("Mask", o, {108, 108});
    auto dim = ui::image(mask, Color(1, 1, 1, 0.6f), "Sprites/btn_round");
    dim->setColor(Color(0.55f, 0.58f, 0.62f, 0.55f));
    dim->setRaycastTarget(false);
    mask->setActive(false);
    auto gray = o->addComponent<BtnGray>();
    gray->sp = img;
    gray->mask = mask;
    return o;
}

void buildScene(eng::Scene& scene) {
    auto camera = parts::mainCamera({0, 0, -10}, Color::rgb255(214, 240, 240));
    auto root = parts::canvasRoot(scene);

    auto backdrop = parts::fill("Background", root);
    ui::image(backdrop, Color::rgb255(214, 240, 240), "Sprites/bg_smash_glass")->setRaycastTarget(false);

    auto glass = parts::fill("Glass", root, kGlassMargins);
    auto pane = ui::image(glass, Color(0.85f, 0.95f, 1.0f, 0.45f), "Sprites/glass_pane");
    pane->setRaycastTarget(false);
    // The frame painted into the picture keeps one width all round on every screen shape.
    ui::sliced(pane, kPaneBorder);

    // The pointer layer covers the glass, under the buttons.
    auto clickLayer = parts::pointerLayer(root, kGlassMargins);

    // Cracks and their splinters show only on the pane.
    auto cullets = parts::fill("CulletParent", root, kGlassMargins);
    cullets->addComponent<eng::RectMask>();

    auto tips = ui::node("Tips", root, {160, 160}, {0, -20});
    ui::image(tips, ui::palette::ink, "Sprites/tip_tap")->setRaycastTarget(false);

    auto returnButton = parts::returnButton(root);

    auto audio = toggle("btn_audio", root, "Sprites/btn_sound", ui::palette::mint, {-208, -96});
    auto vibrate = toggle("btn_vibrate", root, "Sprites/btn_vibrate", ui::palette::peach, {-84, -96});

    auto video = parts::videoButton("btn_video", root, {0.5f, 0}, {0, 116});
    video.object->setActive(false);

    auto controller = eng::SceneObject::create("CulletControl");
    const auto tuned = tuning::Values::load(smash_glass::manifest.folder);
    controller->addComponent<WaitingTime>()->time = tuned.number("idleSeconds");
    auto control = controller->addComponent<CulletControl>();
    control->mainCamera = camera;
    control->uiParent = root;
    control->btnAudio = audio;
    control->btnVibrate = vibrate;
    control->btnVideo = video.object;
    control->tapsPerVideo = tuned.integer("tapsPerVideo");
    control->tips = tips;
    control->hintBreaths = tuned.integer("hintBreaths");
    control->culletParent = cullets;
    control->culletPrefab = scene.engine().resources().getTemplate(kCulletTemplate);
    control->clickLayer = clickLayer;

    auto weak = control;
    video.button->onClick.addListener([weak] { weak->onPlayVideo(); });
    returnButton->onClick.addListener([weak] { weak->onBtnReturn(); });
}

}  // namespace

void install(eng::Engine& engine) {
    engine.resources().registerTemplate(kCulletTemplate, cullet);
    engine.registerScene(kSceneName, buildScene);
}

}  // namespace smash_glass_content
