// The scene "ChopSponge": camera, cutting board, the row of sponges, the knives, the pointer
// layer, the knife picker, the video and return buttons, and the controller with its idle timer.
#include "content/chop_sponge/chop_sponge_content.h"
#include "content/common/scene_parts.h"
#include "content/common/tuning.h"
#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/ui/selectable.h"
#include "games/chop_sponge/chop_sponge_control.h"
#include "toolkit/waiting_time.h"

namespace chop_sponge_content {

namespace {

namespace parts = scene_parts;
using eng::Color;

// The knife models the tuning's knife list picks from by name.
const KnifeLook kLooks[] = {
    {"chef", 0xDDE5EC, 0x3D4A6B, 0.17f, false},
    {"cleaver", 0xC9D3DC, 0x8A5A3C, 0.24f, true},
    {"candy", 0xFFD1E3, 0xFF8A80, 0.18f, false},
    {"gold", 0xFFE08A, 0x6B4A9E, 0.17f, false},
};

const KnifeLook& knifeLookNamed(const std::string& name) {
    for (const auto& l : kLooks)
        if (l.name == name) return l;
    throw eng::Error("Failed to load tuning 'data/chop_sponge': no knife look named '" + name + "'");
}

// Pastel sponge colours.
const uint32_t kColors[] = {0xFFE27A, 0xFFB3C7, 0x9EDFC4, 0xA8D4F5, 0xC9B6F2, 0xFFC49E, 0xB8E986};

// A knife picker entry: the knife's picture as a button on a soft tile, its lock icon as first child.
eng::Template knifeEntry() {
    return eng::Template(kKnifeEntryTemplate, [] {
        return parts::lockedEntry("KnifeItem", {116, 116}, {40, 40}, {38, -38});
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

    // Its near corners, the widest part of it on screen, stay inside the view on every phone.
    auto board = eng::SceneObject::create("Board");
    board->transform().setPosition({0, -0.03f, 0.49f});
    auto br = board->addComponent<eng::MeshRenderer>();
    br->mesh = eng::meshes::box({1.28f, 0.06f, 1.82f});
    br->setSharedMaterial(plain("Board", Color::rgb255(238, 204, 160)));
    br->castShadows = false;

    // The kitchen wall rising from the table's far edge fills the view above it on every phone.
    parts::wall("Wall", {0, 9.93f, 5.2f}, {30, 20}, Color::rgb255(255, 232, 210), Color::rgb255(255, 246, 232));
}

void buildScene(eng::Scene& scene) {
    const auto tuned = tuning::Values::load(chop_sponge::manifest.folder);
    const auto knifeList = tuned.list("knives");
    auto camera = parts::mainCamera({0, 1.75f, -1.95f}, Color::rgb255(255, 243, 224));
    camera->transform().lookAt({0, 0.18f, 0.42f});
    camera->fieldOfView = 52;

    buildBoard();

    auto spongesParent = eng::SceneObject::create("Sponges");
    auto managerObject = eng::SceneObject::create("SpongeManager");
    auto manager = managerObject->addComponent<SpongeManager>();
    manager->spongesParent = spongesParent;
    manager->spongePrefab = scene.engine().resources().getTemplate(kSpongeTemplate);
    manager->count = 5;
    manager->cutSlideSpeed = tuned.number("cutSlideSpeed");
    for (uint32_t rgb : kColors) manager->colorInfos.push_back({nullptr, parts::hexColor(rgb), false, 0});

    // The knives hover over the front face of the front sponge.
    std::vector<eng::Ref<eng::SceneObject>> knives;
    for (const auto& k : knifeList) {
        auto knife = buildKnife(scene.engine().resources(), knifeLookNamed(k.text("look")));
        knife->transform().setPosition({-0.04f, 0, kCutZ});
        knives.push_back(knife);
    }

    auto root = parts::canvasRoot(scene);
    auto clickLayer = parts::pointerLayer(root);

    // The knife picker along the bottom, on a soft backdrop.
    auto view = parts::pickerRow("KnifeView", root, {600, 140}, 130, 24,
                                 {.color = Color(1, 1, 1, 0.6f),
                                  .margin = 28,
                                  .sprite = "Sprites/panel_bg",
                                  .sliceBorder = 40,
                                  .catchesPointer = true});

    auto video = parts::videoButton("btn_video", root, {0.5f, 0}, {0, 330});
    auto returnButton = parts::returnButton(root);
    parts::settingsButton(root);

    auto controlObject = eng::SceneObject::create("ChopSpongeControl");
    controlObject->addComponent<WaitingTime>()->time = tuned.number("idleSeconds");
    auto control = controlObject->addComponent<ChopSpongeControl>();
    control->mainCamera = camera;
    control->uiParent = root;
    control->clickLayer = clickLayer;
    control->spongeManager = manager;
    control->chopsBeforeVideo = tuned.integer("chopsBeforeVideo");
    control->btnVideo = video.object;
    control->knife2DParent = view;
    control->knife2DPrefab = knifeEntry();
    for (size_t i = 0; i < knives.size(); ++i)
        control->knifeInfoList.push_back({knives[i],
                                          parts::picture("Sprites/" + knifeList[i].text("picture"), {160, 160}),
                                          knifeList[i].flag("isAdvert")});

    auto weak = control;
    video.button->onClick.addListener([weak] { weak->onBtnVideo(); });
    returnButton->onClick.addListener([weak] { weak->onBtnReturn(); });
}

}  // namespace

void installScene(eng::Engine& engine) { engine.registerScene(kSceneName, buildScene); }

}  // namespace chop_sponge_content
