// The scene "SqueezeBall": camera, pointer layer, the two picker rows, the video and return buttons,
// and the controller with its models and colours.
#include "content/common/scene_parts.h"
#include "content/common/tuning.h"
#include "content/shell/ui_kit.h"
#include "content/squeeze_ball/squeeze_ball_content.h"
#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/render/camera.h"
#include "engine/render/material_looks.h"
#include "engine/ui/selectable.h"
#include "games/squeeze_ball/point_sphere_control.h"

namespace squeeze_ball_content {

namespace {

namespace parts = scene_parts;
namespace ui = shell_content::ui;
using eng::Color;

// A colour of the tuning as "RRGGBB".
uint32_t tunedRgb(const tuning::Values& v) {
    const std::string text = v.text("rgb");
    size_t used = 0;
    unsigned long rgb = 0;
    try {
        rgb = std::stoul(text, &used, 16);
    } catch (const std::exception&) {
        used = 0;
    }
    if (text.size() != 6 || used != 6)
        throw eng::Error("Failed to load tuning 'data/squeeze_ball': colour '" + text + "' is not RRGGBB");
    return static_cast<uint32_t>(rgb);
}

// A model picker entry: the model's picture as a button, its lock icon as first child.
eng::Template torusEntry() {
    return eng::Template("SqueezeBall/TorusItem", [] {
        return parts::lockedEntry("TorusItem", {88, 88}, {36, 36}, {30, -30});
    });
}

// A colour picker entry: the colour's picture as a button; its badge (first child) holds the count text.
eng::Template colorEntry() {
    return eng::Template("SqueezeBall/ColorItem", [] {
        auto o = ui::node("ColorItem", {}, {72, 72});
        ui::image(o, Color::white());
        o->addComponent<eng::Button>();
        auto badge = ui::node("Badge", o, {64, 30}, {0, -38});
        ui::image(badge, ui::palette::badge, "Sprites/badge_count")->setRaycastTarget(false);
        auto text = ui::node("Text", badge, {64, 30});
        ui::text(text, "", 20, Color::white());
        return o;
    });
}

void buildScene(eng::Scene& scene) {
    const auto tuned = tuning::Values::load(squeeze_ball::manifest.folder);
    auto camera = parts::mainCamera({0, 0, -8.2f}, Color::rgb255(255, 236, 243));
    camera->fieldOfView = 60;
    // A soft pink wall behind the ball, past every edge of the tallest phone's view.
    parts::wall("Wall", {0, 1.4f, 4}, {40, 48}, Color::rgb255(255, 220, 232), Color::rgb255(255, 236, 244));

    auto root = parts::canvasRoot(scene);
    auto clickLayer = parts::pointerLayer(root);

    const parts::Backdrop backdrop{.color = Color(1, 1, 1, 0.55f)};
    auto torusView = parts::pickerRow("TorusView", root, {600, 132}, 290, 62, backdrop);
    auto colorView = parts::pickerRow("ColorView", root, {680, 84}, 110, 12, backdrop);

    auto video = parts::videoButton("btnVideo", root, {0.5f, 0}, {0, 460});
    auto returnButton = parts::returnButton(root);
    parts::settingsButton(root);

    // The controller sits where the ball floats; the model turns with it.
    auto ball = eng::SceneObject::create("PointSphereControl");
    ball->transform().setPosition({0, 1.4f, 0});
    auto control = ball->addComponent<PointSphereControl>();
    control->mainCamera = camera;
    control->uiParent = root;
    control->needTurnOutCount = tuned.integer("freeTurnOvers");
    control->turnOutCountAfterVideo = tuned.integer("freeTurnOversAfterVideo");
    control->clickLayer = clickLayer;
    control->btnVideo = video.object;
    control->torusViewGo = torusView;
    control->colorViewGo = colorView;
    control->torusShowGo = torusEntry();
    control->colorShowGo = colorEntry();
    auto& res = scene.engine().resources();
    for (const auto& m : tuned.list("models"))
        control->torusInfoList.push_back({res.getTemplate(std::string(kModelFolder) + m.text("model")),
                                          parts::picture("Sprites/" + m.text("picture"), {160, 160}),
                                          parts::picture("Sprites/" + m.text("initColor"), {128, 128}),
                                          m.flag("isAdvert")});
    for (const auto& c : tuned.list("colors"))
        control->colorInfos.push_back({parts::picture("Sprites/" + c.text("picture"), {128, 128}),
                                       parts::hexColor(tunedRgb(c)), c.flag("isAdvert"), c.integer("advertCount")});

    auto weak = control;
    video.button->onClick.addListener([weak] { weak->onBtnVideo(); });
    returnButton->onClick.addListener([weak] { weak->onBtnReturn(); });
}

}  // namespace

void install(eng::Engine& engine) {
    installModels(engine);
    // Pop-its are authored showing the rainbow with the colour keyword set; choosing a colour
    // clears the keyword and sets the plain colour.
    engine.service<eng::MaterialLooks>() = {{kColorKeyword, kRainbowOnKeyword}, kColorProperty};
    engine.registerScene(kSceneName, buildScene);
}

}  // namespace squeeze_ball_content
