// The scene "ChristmasTree": a night sky with snow and rain behind the tree, the trash, the ornament
// picker along the bottom, the toggle row, the return and video buttons, and the controller.
#include <memory>
#include <string>

#include "content/christmas_tree/christmas_tree_content.h"
#include "content/common/scene_parts.h"
#include "content/common/tuning.h"
#include "content/shell/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/collider2d.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "games/christmas_tree/christmas_control.h"
#include "games/christmas_tree/thumb_manager.h"
#include "toolkit/btn_gray.h"
#include "toolkit/waiting_time.h"

namespace christmas_tree_content {

namespace {

namespace parts = scene_parts;
namespace ui = shell_content::ui;
using eng::Color;
using eng::ParticleSystem;
using eng::Vec2;

// The orthographic camera shows 12.8 units of height: 100 screen pixels a unit on the reference screen.
constexpr float kViewHalfHeight = 6.4f;

// Where ornaments stay, in the tree's own units (the picture's pixels, y up, from its centre): the
// three tiers and the trunk as drawn, and above the tip room for a topper's middle, so a star let
// go on the very tip stays there.
const std::vector<Vec2> kTreeOutline = {
    {-45, 347},  {-36, 250},   {-154, 42},  {-91, 30},   {-206, -98}, {-146, -108},
    {-251, -232}, {-41, -232}, {-41, -301}, {41, -301},  {41, -232},  {251, -232},
    {146, -108},  {206, -98},  {91, 30},    {154, 42},   {36, 250},   {45, 347},
};

// The camera stands at z = -10, so the falling effects at z = 2 and the sky at z = 20 both lie
// ahead of it. With an orthographic projection those depths decide only what covers what, not how
// large it looks.
eng::Ref<eng::Camera> camera() {
    auto cam = parts::mainCamera({0, 0, -10}, Color::rgb255(58, 86, 140));
    cam->projection = eng::Camera::Projection::Orthographic;
    cam->orthographicSize = kViewHalfHeight;
    return cam;
}

// The night sky on a quad far behind the effects, filling the view of any phone shape: the
// tallest (9:22, no banner) shows half a height of 1.5 times kViewHalfHeight, since the camera
// keeps the width of the design framing; the picture keeps its square shape.
void sky() {
    auto o = eng::SceneObject::create("Sky");
    o->transform().setPosition({0, 0, 20});
    auto r = o->addComponent<eng::MeshRenderer>();
    // This gives 6.4 * 2 * 1.55 = 19.84 units. The tallest view needs 12.8 * 1.5 = 19.2, which
    // leaves 0.32 spare at the top and at the bottom.
    const float side = kViewHalfHeight * 2 * 1.55f;
    r->mesh = eng::meshes::quad(side, side);
    auto m = std::make_shared<eng::Material>("Standard", "ChristmasSky");
    m->setMainTexture("Sprites/bg_christmas_tree");
    m->setColor(Color(1.25f, 1.25f, 1.3f, 1));
    r->setSharedMaterial(m);
}

// Falling from a wide disc above the view, straight down (the emitter's +z points down).
eng::Ref<eng::SceneObject> fall(const std::string& name, float y, float tilt) {
    auto o = eng::SceneObject::create(name);
    o->transform().setPosition({0, y, 2});
    // With a tilt of 0 the emitter's axis points straight down; the rain's tilt of 6 gives 84
    // degrees, leaning the axis within the yz plane.
    o->transform().setEulerAngles({90 - tilt, 0, 0});
    auto ps = o->addComponent<ParticleSystem>();
    ps->loop = true;
    ps->playOnAwake = true;
    ps->shape = ParticleSystem::Shape::Cone;
    ps->shapeRadius = 4.6f;
    ps->simulationSpace = ParticleSystem::SimulationSpace::Local;
    // Every effect starts switched off; buildScene hands the objects to ChristmasControl in
    // snowEffect and rainEffect.
    o->setActive(false);
    return o;
}

// One layer of snow on top of the shared emitter from fall(). The speed must be above zero,
// because the lifetime is divided by it.
eng::Ref<eng::SceneObject> snow(const std::string& name, float sizeMin, float sizeMax, float speed, float rate) {
    auto o = fall(name, 7.0f, 0);
    auto ps = o->getComponent<ParticleSystem>();
    ps->coneAngle = 12;
    ps->startSpeed = {speed * 0.7f, speed * 1.2f};
    // Dividing by the speed gives slow and fast layers the same path, 15 to 17 units at the
    // nominal speed. For SnowFar at 0.8 that means living 18.75 to 21.25 seconds.
    ps->startLifetime = {15.0f / speed, 17.0f / speed};
    ps->startSize = {sizeMin, sizeMax};
    ps->startRotation = {0, 360};
    ps->rateOverTime = rate;
    // The cap has to stay above rate times lifetime or the snow thins out: SnowFar needs up to 22
    // * 21.25, about 468 flakes.
    ps->maxParticles = 600;
    ps->texture = "Sprites/fx_snow";
    ps->startColor = Color(1, 1, 1, 0.95f);
    // Flakes fade in over the first 6% of their life and out over the last 10%, so none pops in or
    // vanishes abruptly.
    ps->colorOverLifetime.keys = {{0, {1, 1, 1, 0}}, {0.06f, {1, 1, 1, 1}}, {0.9f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    return o;
}

eng::Ref<eng::SceneObject> rain() {
    auto o = fall("Rain", 7.5f, 6);
    auto ps = o->getComponent<ParticleSystem>();
    ps->coneAngle = 2;
    ps->startSpeed = {10.0f, 13.0f};
    // Even a slow, short-lived drop covers 10 * 1.4 = 14 units, about the distance from the
    // emitter at y = 7.5 to the lower edge of the design view at -6.4.
    ps->startLifetime = {1.4f, 1.6f};
    ps->startSize = {0.16f, 0.26f};
    ps->rateOverTime = 140;
    ps->maxParticles = 400;
    ps->texture = "Sprites/fx_raindrop";
    ps->startColor = Color::rgb255(214, 232, 255, 190);
    return o;
}

// Positions count from the parent's top right corner, so x is negative. Only a toggle gets a
// BtnGray, which works on the button's own image.
eng::Ref<eng::SceneObject> roundButton(const std::string& name, const eng::Ref<eng::SceneObject>& parent,
                                       const std::string& sprite, Vec2 pos, bool toggle) {
    auto o = parts::anchored(name, parent, {100, 100}, {1, 1}, pos);
    auto image = ui::image(o, ui::palette::mint, sprite);
    o->addComponent<eng::Button>();
    if (toggle) o->addComponent<BtnGray>()->sp = image;
    return o;
}

// The strip along the bottom: a soft band that scrolls sideways, its content a row of entries.
eng::Ref<eng::SceneObject> picker(const eng::Ref<eng::SceneObject>& root, eng::Ref<eng::ScrollRect>& scroll) {
    auto view = ui::node("DecorationView", root, {0, 170});
    auto& vrt = eng::RectTransform::require(*view);
    // Anchored to both bottom corners with a width delta of 0, the band follows the canvas width
    // while its height stays 170.
    vrt.setAnchors({0, 0}, {1, 0});
    vrt.setSizeDelta({0, 170});
    vrt.setAnchoredPosition({0, 110});
    ui::image(view, Color(1, 1, 1, 0.35f));
    scroll = view->addComponent<eng::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;

    auto content = eng::SceneObject::create("Decoration2DParent", view);
    auto& rt = eng::RectTransform::require(*content);
    rt.setAnchors({0, 0.5f}, {0, 0.5f});
    // With the pivot on the left edge, the row grows to the right as the fitter widens it, and its
    // first entry stays in place.
    rt.setPivot({0, 0.5f});
    rt.setSizeDelta({720, 150});
    rt.setAnchoredPosition({0, 0});
    auto layout = content->addComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = 36;
    layout->padding = {30, 30, 15, 15};
    layout->childAlignment = eng::TextAnchor::MiddleLeft;
    // Replaces the starting width of 720 with what the entries, spacing and padding need. Only the
    // width is fitted; the height stays 150.
    content->addComponent<eng::ContentSizeFitter>()->horizontalFit = eng::ContentSizeFitter::Fit::PreferredSize;
    scroll->content = content->getComponent<eng::RectTransform>();
    return content;
}

}  // namespace

void buildScene(eng::Scene& scene) {
    auto cam = camera();
    sky();
    std::vector<eng::Ref<eng::SceneObject>> snowEffect = {snow("SnowFar", 0.06f, 0.12f, 0.8f, 22),
                                                          snow("SnowNear", 0.14f, 0.24f, 1.3f, 12)};
    std::vector<eng::Ref<eng::SceneObject>> rainEffect = {rain()};

    auto root = parts::canvasRoot(scene);

    auto tree = ui::node("tree", root, {512, 640}, {0, 40});
    ui::image(tree, Color::rgb255(96, 170, 120), "Sprites/christmas_tree")->setRaycastTarget(false);
    tree->addComponent<eng::PolygonCollider2D>()->points = kTreeOutline;

    auto trash = parts::anchored("remove", root, {150, 150}, {1, 0}, {-90, 330});
    ui::image(trash, ui::palette::peach, "Sprites/trash_bin")->setRaycastTarget(false);
    trash->addComponent<eng::BoxCollider2D>()->size = {150, 150};

    eng::Ref<eng::ScrollRect> scroll;
    auto entries = picker(root, scroll);

    // Ornaments draw above the tree, the trash and the picker.
    auto ornaments = parts::fill("MoveItemParent", root);

    auto returnButton = parts::returnButton(root, {100, 100}, {80, -90});

    auto reset = roundButton("btn_reset", root, "Sprites/btn_reset", {-410, -90}, false);
    auto audio = roundButton("btn_audio", root, "Sprites/btn_music", {-300, -90}, true);
    auto snowButton = roundButton("btn_snow", root, "Sprites/btn_snow", {-190, -90}, true);
    auto rainButton = roundButton("btn_rain", root, "Sprites/btn_rain", {-80, -90}, true);

    auto video = parts::videoButton("btn_video", root, {0.5f, 0.5f}, {0, 60});
    video.object->setActive(false);

    auto host = eng::SceneObject::create("ChristmasControl");
    host->addComponent<ThumbManager>();
    const auto tuned = tuning::Values::load(christmas_tree::manifest.folder);
    host->addComponent<WaitingTime>()->time = tuned.number("idleSeconds");
    auto control = host->addComponent<ChristmasControl>();
    control->mainCamera = cam;
    control->uiParent = root;
    control->decoration2DParent = entries;
    control->moveItemParent = ornaments;
    auto& res = scene.engine().resources();
    control->decoration2DPrefab = res.getTemplate(kEntryTemplate);
    control->moveItemPrefab = res.getTemplate(kOrnamentTemplate);
    control->scrollRect = scroll;
    control->snowEffect = snowEffect;
    control->rainEffect = rainEffect;
    control->btnReset = reset;
    control->btnAudio = audio;
    control->btnSnow = snowButton;
    control->btnRain = rainButton;
    control->btnVideo = video.object;
    for (const auto& o : tuned.list("ornaments")) {
        const std::string base = "Sprites/deco_" + o.text("name");
        control->decorationList.push_back({parts::picture(base + "_icon", {128, 128}), parts::picture(base, {128, 128}),
                                           o.number("scale"), o.flag("isAdvert")});
    }

    auto weak = control;
    video.button->onClick.addListener([weak] { weak->onPlayVideo(); });
    returnButton->onClick.addListener([weak] { weak->onBtnReturn(); });
}

}  // namespace christmas_tree_content
