// The scene "MatchThree": a soft tray on a floor named "Floor", the three-slot bar in front of it,
// the caption, cover and buttons of the overlay UI, and the controller with its item models.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/common/scene_parts.h"
#include "content/common/tuning.h"
#include "content/match_three/match_three_content.h"
#include "content/shell/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/selectable.h"
#include "games/match_three/click_item_manager.h"
#include "games/match_three/const_val.h"
#include "games/match_three/three_destroy_control.h"
#include "toolkit/effect_layer.h"

namespace match_three_content {

namespace {

namespace parts = scene_parts;
namespace ui = shell_content::ui;
using eng::Color;
using eng::Vec3;

std::shared_ptr<eng::Material> soft(const std::string& name, Color c, float gloss = 0.2f) {
    auto m = std::make_shared<eng::Material>("Standard", name);
    m->setColor(c);
    m->setFloat("_Glossiness", gloss);
    return m;
}

// A lit box with a box collider, centred at `centre`.
eng::Ref<eng::SceneObject> block(const std::string& name, Vec3 centre, Vec3 size,
                                 const std::shared_ptr<eng::Material>& material) {
    auto o = eng::SceneObject::create(name);
    o->transform().setPosition(centre);
    auto r = o->addComponent<eng::MeshRenderer>();
    r->mesh = eng::meshes::box(size);
    r->setSharedMaterial(material);
    o->addComponent<eng::BoxCollider>()->setSize(size);
    return o;
}

// The tray's inner faces and how high its unseen guards reach: a heap of any size stays inside
// them, however far a fall or a push throws an item.
constexpr float kTrayLeft = -3.2f, kTrayRight = 3.2f, kTrayFront = -1.1f, kTrayBack = 7.7f;
constexpr float kGuardTop = 12.0f;
constexpr float kGuardThickness = 4.0f;

// Unseen boxes standing on the walls up to a lid, and a slab under the floor. Ray casts pass
// through them, so they never stand between a finger and an item.
void buildGuards() {
    const float t = kGuardThickness;
    const float width = kTrayRight - kTrayLeft, depth = kTrayBack - kTrayFront;
    const float midX = (kTrayLeft + kTrayRight) / 2, midZ = (kTrayFront + kTrayBack) / 2;
    const float midY = kGuardTop / 2 - t / 2;
    const float height = kGuardTop + t;
    struct Part {
        Vec3 centre, size;
    };
    const Part parts[] = {
        {{kTrayLeft - t / 2, midY, midZ}, {t, height, depth + 2 * t}},
        {{kTrayRight + t / 2, midY, midZ}, {t, height, depth + 2 * t}},
        {{midX, midY, kTrayFront - t / 2}, {width, height, t}},
        {{midX, midY, kTrayBack + t / 2}, {width, height, t}},
        {{midX, kGuardTop + t / 2, midZ}, {width, t, depth}},
        {{midX, -t / 2 - 0.5f, midZ}, {width, t, depth}},
    };
    for (const Part& p : parts) {
        auto guard = eng::SceneObject::create("TrayGuard");
        guard->transform().setPosition(p.centre);
        auto c = guard->addComponent<eng::BoxCollider>();
        c->setSize(p.size);
        c->setIgnoresRaycasts(true);
    }
}

// The floor's top is at y = 0. Items play inside the tray's low walls; the bar rests in front.
void buildFloor() {
    // Wide enough that no phone shape sees past its sides.
    block("Floor", {0, -0.25f, 2.5f}, {40, 0.5f, 24}, soft("FloorSoft", Color::rgb255(255, 236, 226)));
    auto rim = soft("TrayRim", Color::rgb255(255, 205, 196), 0.35f);
    // The back wall stays below the level caption on every phone shape, so nothing rests unseen.
    block("Wall", {-3.4f, 0.45f, 3.3f}, {0.4f, 0.9f, 9.6f}, rim);
    block("Wall", {3.4f, 0.45f, 3.3f}, {0.4f, 0.9f, 9.6f}, rim);
    block("Wall", {0, 0.45f, 7.9f}, {7.2f, 0.9f, 0.4f}, rim);
    block("Wall", {0, 0.2f, -1.3f}, {7.2f, 0.4f, 0.4f}, rim);
    buildGuards();
    // The room's wall rising from the floor's far edge: what the view shows above the floor, in
    // the floor's tone where they meet.
    parts::wall("RoomWall", {0, 15, 14.5f}, {80, 30}, Color::rgb255(255, 232, 226), Color::rgb255(255, 238, 244));
}

// The bar: a rounded tray with three slot pads as its only children (slot 1 in the middle).
eng::Ref<GridManager> buildBar() {
    auto bar = eng::SceneObject::create("GridManager");
    bar->transform().setPosition({0, 0.15f, -3.0f});
    auto r = bar->addComponent<eng::MeshRenderer>();
    // A capsule laid along x and flattened into a tray.
    eng::Mat4 lay = glm::scale(eng::Mat4(1.0f), Vec3(1, 0.3f, 1)) *
                    glm::rotate(eng::Mat4(1.0f), glm::radians(90.0f), Vec3(0, 0, 1));
    r->mesh = eng::meshes::merge({{eng::meshes::capsule(0.8f, 5.3f, 32, 10), lay, std::nullopt}});
    r->setSharedMaterial(soft("BarTray", Color::rgb255(255, 255, 255), 0.5f));
    auto tray = bar->addComponent<GridManager>();
    auto pad = soft("SlotPad", Color::rgb255(206, 240, 226), 0.3f);
    const float xs[] = {-1.6f, 0, 1.6f};
    for (int i = 0; i < 3; ++i) {
        auto slot = eng::SceneObject::create("Grid" + std::to_string(i), bar);
        slot->transform().setLocalPosition({xs[i], 0.27f, 0});
        auto sr = slot->addComponent<eng::MeshRenderer>();
        sr->mesh = eng::meshes::cylinder(0.62f, 0.08f, 32);
        sr->setSharedMaterial(pad);
    }
    return tray;
}

// A burst of star-shaped confetti for a completed level, thrown up in a cone leaning `lean`
// degrees towards +x (negative: towards -x) and as wide as its lean, so none flies outwards.
eng::Ref<eng::ParticleSystem> celebration(const std::string& name, Vec3 at, float lean) {
    auto o = eng::SceneObject::create(name);
    o->transform().setPosition(at);
    o->transform().setEulerAngles({std::abs(lean) - 90, lean > 0 ? 90.0f : -90.0f, 0});
    auto ps = o->addComponent<eng::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 0.4f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 40}, {0.15f, 20}};
    ps->maxParticles = 80;
    ps->shape = eng::ParticleSystem::Shape::Cone;
    ps->coneAngle = std::abs(lean);
    ps->shapeRadius = 0.2f;
    ps->startLifetime = {1.0f, 1.5f};
    ps->startSpeed = {5.5f, 7.5f};
    ps->startSize = {0.25f, 0.45f};
    ps->startRotation = {0.0f, 360.0f};
    ps->startColor = Color::rgb255(255, 224, 122);
    ps->gravityModifier = 0.6f;
    ps->simulationSpace = eng::ParticleSystem::SimulationSpace::World;
    ps->texture = "Sprites/fx_star";
    ps->colorOverLifetime.keys = {
        {0.0f, {1, 0.75f, 0.85f, 1}}, {0.4f, {0.75f, 0.95f, 0.85f, 1}}, {1.0f, {0.75f, 0.8f, 1, 0}}};
    return ps;
}

}  // namespace

void buildScene(eng::Scene& scene) {
    auto camera = parts::mainCamera({0, 13.0f, -7.5f}, Color::rgb255(255, 236, 243));
    camera->transform().setEulerAngles({55, 0, 0});
    camera->fieldOfView = 52;

    buildFloor();
    auto bar = buildBar();

    auto items = eng::SceneObject::create("ItemParent");

    auto constVal = eng::SceneObject::create("ConstVal")->addComponent<ConstVal>();
    constVal->mergeSpeed = 0.5f;
    constVal->flySpeed = 1.0f;
    // Items in the slots turn their local z towards the camera (it looks down on the bar at about
    // 70 degrees) and spin about it, so whatever faces the camera keeps facing it.
    constVal->moveRotation = {70, 0, 0};

    eng::SceneObject::create("EffectLayer")->addComponent<EffectLayer>();

    auto manager = eng::SceneObject::create("ClickItemManager")->addComponent<ClickItemManager>();
    manager->gameCamera = camera;
    manager->gridManager = bar;

    // From near the tray's front corners, thrown up and inwards: the burst stays inside the view
    // on every phone, the widest flakes included.
    std::vector<eng::Ref<eng::ParticleSystem>> effects = {celebration("CelebrateLeft", {-2.3f, 0.5f, 0.5f}, 10),
                                                          celebration("CelebrateRight", {2.3f, 0.5f, 0.5f}, -10)};

    auto root = parts::canvasRoot(scene);

    // Where the bar appears on screen.
    auto gridUi = parts::anchored("GridUI", root, {600, 120}, {0.5f, 0}, {0, 250});

    auto maskNode = parts::fill("Mask", root);
    auto mask = ui::image(maskNode, ui::palette::cream, "Sprites/white");
    mask->setRaycastTarget(false);

    auto banner = parts::anchored("LevelBanner", root, {480, 120}, {0.5f, 1}, {0, -170});
    ui::image(banner, Color::rgb255(255, 170, 190), "Sprites/level_banner")->setRaycastTarget(false);
    auto caption = ui::node("Level", banner, {480, 90}, {0, 6});
    auto level = ui::text(caption, "LEVEL 1", 46, Color::white(), true);

    auto returnButton = parts::returnButton(root);
    parts::settingsButton(root);

    auto hint = parts::anchored("btnHelp", root, {120, 120}, {1, 0}, {-84, 100});
    ui::image(hint, Color::rgb255(255, 224, 122), "Sprites/btn_help");
    auto helpButton = hint->addComponent<eng::Button>();

    auto video = parts::videoButton("Btn_Video", root, {0.5f, 0.5f}, {0, 40});

    auto control = eng::SceneObject::create("ThreeDestroyControl")->addComponent<ThreeDestroyControl>();
    control->mainCamera = camera;
    control->uiParent = root;
    auto& res = scene.engine().resources();
    for (const auto& path : modelPaths()) control->models.push_back(res.getTemplate(path));
    control->rangeCount = {2, 5};
    control->levelsPerVideo = tuning::Values::load(match_three::manifest.folder).integer("levelsPerVideo");
    control->rangeX = {-2.4f, 2.4f};
    control->rangeZ = {0.6f, 6.0f};
    control->itemParent = items;
    control->gridUI = gridUi;
    control->clickItemManager = manager;
    control->btnVideo = video.object;
    control->videoIcon = video.icon;
    control->mask = mask;
    control->levelCaption = level;
    control->effects = effects;

    auto weak = control;
    returnButton->onClick.addListener([weak] { weak->onBtnReturn(); });
    helpButton->onClick.addListener([weak] { weak->onHelp(); });
    video.button->onClick.addListener([weak] { weak->onClickVideo(); });
}

}  // namespace match_three_content
