// The scene "SqueezeBall": camera, pointer layer, the two picker rows, the video and return buttons,
// and the controller with its models and colours.
#include "content/shell/ui_kit.h"
#include "content/squeeze_ball/squeeze_ball_content.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "games/squeeze_ball/point_sphere_control.h"

namespace squeeze_ball_content {

namespace {

namespace ui = shell_content::ui;
using eng::Color;
using eng::Vec2;

// The picture at `path`; a plain one of that name when the media have none, so that names (and
// the colour keys made from them) never depend on which files are present.
std::shared_ptr<eng::Sprite> picture(const std::string& path, Vec2 size) {
    auto& res = eng::Engine::get().resources();
    if (auto s = res.get<eng::Sprite>(path)) return s;
    auto s = std::make_shared<eng::Sprite>();
    s->name = path.substr(path.find_last_of('/') + 1);
    s->size = size;
    res.add<eng::Sprite>(path, s);
    return s;
}

struct ModelEntry {
    const char* model;
    const char* picture;
    const char* initColor;
    bool isAdvert;
};
const ModelEntry kModels[] = {
    {"PopitRound", "Sprites/ball_round", "Sprites/color_pink", false},
    {"PopitHeart", "Sprites/ball_heart", "Sprites/color_coral", false},
    {"PopitFlower", "Sprites/ball_flower", "Sprites/color_lemon", false},
    {"PopitStar", "Sprites/ball_star", "Sprites/color_sky", true},
};

struct ColorEntry {
    const char* picture;
    uint32_t rgb;
    bool isAdvert;
    int advertCount;
};
const ColorEntry kColors[] = {
    {"Sprites/color_pink", 0xFF9EC4, false, 0},    {"Sprites/color_mint", 0x7ED9B5, false, 0},
    {"Sprites/color_sky", 0x7EC8F2, false, 0},     {"Sprites/color_coral", 0xFF8A80, false, 0},
    {"Sprites/color_lemon", 0xFFE07A, true, 1},    {"Sprites/color_peach", 0xFFC3A0, false, 0},
    {"Sprites/color_lavender", 0xB9A3F0, true, 3}, {"Sprites/color_aqua", 0x86E3E0, false, 0},
};

Color fromHex(uint32_t rgb) { return Color::rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A model picker entry: the model's picture as a button, its lock icon as first child.
eng::Template torusEntry() {
    return eng::Template("SqueezeBall/TorusItem", [] {
        auto o = ui::node("TorusItem", {}, {88, 88});
        ui::image(o, Color::white());
        o->addComponent<eng::Button>();
        auto lock = ui::node("Lock", o, {36, 36}, {30, -30});
        ui::image(lock, ui::palette::ink, "Sprites/icon_lock")->setRaycastTarget(false);
        return o;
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

eng::Ref<eng::SceneObject> pickerRow(const std::string& name, const eng::Ref<eng::SceneObject>& parent, float y,
                                     Vec2 size, float spacing) {
    auto backdrop = ui::node(name + "Backdrop", parent, size + Vec2(24, 24), {0, y});
    auto& brt = eng::RectTransform::require(*backdrop);
    brt.setAnchors({0.5f, 0}, {0.5f, 0});
    brt.setAnchoredPosition({0, y});
    ui::image(backdrop, Color(1, 1, 1, 0.55f))->setRaycastTarget(false);

    auto row = ui::node(name, parent, size);
    auto& rt = eng::RectTransform::require(*row);
    rt.setAnchors({0.5f, 0}, {0.5f, 0});
    rt.setAnchoredPosition({0, y});
    auto layout = row->addComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = eng::TextAnchor::MiddleCenter;
    return row;
}

void buildScene() {
    auto cameraObject = eng::SceneObject::create("Main Camera");
    cameraObject->setTag(eng::Camera::kMainTag);
    cameraObject->transform().setPosition({0, 0, -8.2f});
    auto camera = cameraObject->addComponent<eng::Camera>();
    camera->fieldOfView = 60;
    camera->backgroundColor = Color::rgb255(255, 236, 243);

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

    auto torusView = pickerRow("TorusView", root, 290, {600, 132}, 62);
    auto colorView = pickerRow("ColorView", root, 110, {680, 84}, 12);

    auto video = ui::node("btnVideo", root, {320, 128});
    auto& vrt = eng::RectTransform::require(*video);
    vrt.setAnchors({0.5f, 0}, {0.5f, 0});
    vrt.setAnchoredPosition({0, 460});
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

    // The controller sits where the ball floats; the model turns with it.
    auto ball = eng::SceneObject::create("PointSphereControl");
    ball->transform().setPosition({0, 1.4f, 0});
    auto control = ball->addComponent<PointSphereControl>();
    control->mainCamera = camera;
    control->UIParent = root;
    control->needTurnOutCount = 2;
    control->clickLayer = clickLayer;
    control->btnVideo = video;
    control->torusViewGo = torusView;
    control->colorViewGo = colorView;
    control->torusShowGo = torusEntry();
    control->colorShowGo = colorEntry();
    auto& res = eng::Engine::get().resources();
    for (const auto& m : kModels)
        control->torusInfoList.push_back({res.getTemplate(std::string(kModelFolder) + m.model),
                                          picture(m.picture, {160, 160}), picture(m.initColor, {128, 128}),
                                          m.isAdvert});
    for (const auto& c : kColors)
        control->colorInfos.push_back({picture(c.picture, {128, 128}), fromHex(c.rgb), c.isAdvert, c.advertCount});

    auto weak = control;
    videoButton->onClick.addListener([weak] { weak->OnBtnVideo(); });
    returnButton->onClick.addListener([weak] { weak->OnBtnReturn(); });
}

}  // namespace

void install(eng::Engine& engine) {
    installModels(engine);
    engine.registerScene(kSceneName, buildScene);
}

}  // namespace squeeze_ball_content
