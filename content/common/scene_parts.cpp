// The furniture the toys' scenes share: camera, canvas, pointer layer, picker rows, and the video
// and return buttons.
#include "content/common/scene_parts.h"

#include "content/shell/settings.h"
#include "content/shell/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace scene_parts {

namespace ui = shell_content::ui;
using eng::Color;
using eng::Vec2;

// Sets only the transform, background and design aspect. Projection and view size are left to the
// caller, as the Christmas tree's scene does when it switches its camera to orthographic.
eng::Ref<eng::Camera> camera(const std::string& name, eng::Vec3 position, Color background) {
    auto o = eng::SceneObject::create(name);
    o->transform().setPosition(position);
    auto c = o->addComponent<eng::Camera>();
    c->backgroundColor = background;
    c->designAspect = kDesignAspect;
    return c;
}

eng::Ref<eng::Camera> mainCamera(eng::Vec3 position, Color background) {
    auto c = camera("Main Camera", position, background);
    c->object().setTag(eng::Camera::kMainTag);
    return c;
}

// The gradient lives in the mesh's vertex colours, which the near-white material then scales, so
// each wall builds its own mesh and material instead of sharing cached ones. The height must not
// be zero, since the blend divides by it.
eng::Ref<eng::SceneObject> wall(const std::string& name, eng::Vec3 centre, Vec2 size, Color bottom, Color top) {
    auto o = eng::SceneObject::create(name);
    o->transform().setPosition(centre);
    auto mesh = eng::meshes::quad(size.x, size.y, 8);
    // The loop below appends, so old colours must go first to leave exactly one colour per vertex.
    mesh->colors.clear();
    for (const auto& p : mesh->positions) {
        // Heights run from minus half to plus half of size.y about the quad's centre: for a height
        // of 10, y = -5 gives 0 (bottom), 0 gives 0.5 and 5 gives 1 (top).
        const float t = p.y / size.y + 0.5f;
        mesh->colors.push_back(eng::lerp(bottom, top, t));
    }
    mesh->name = name;
    auto r = o->addComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    auto m = std::make_shared<eng::Material>("Standard", name);
    // A wall facing the camera gets about four fifths of the light; this brings its colours back.
    m->setColor(Color(1.25f, 1.25f, 1.25f, 1));
    m->setFloat("_Glossiness", 0.0f);
    r->setSharedMaterial(m);
    r->castShadows = false;
    r->receiveShadows = false;
    return o;
}

eng::Ref<eng::SceneObject> canvasRoot(eng::Scene& scene) {
    auto canvas = eng::Canvas::create("Canvas");
    // Every phone shape shows the whole 720x1280 layout, with room added at the edges.
    canvas->screenMatchMode = eng::Canvas::ScreenMatchMode::Expand;
    canvas->applyScreen(scene.engine().screenSize());
    return canvas->objectRef();
}

// Takes 0xRRGGBB: 0xFFEC96 becomes 255, 236, 150. Bits above the low 24 are ignored and alpha is
// not read from the number.
Color hexColor(uint32_t rgb) { return Color::rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

std::shared_ptr<eng::Sprite> picture(const std::string& path, Vec2 size) {
    auto& engine = eng::Engine::get();
    auto& res = engine.resources();
    if (auto s = res.get<eng::Sprite>(path)) return s;
    ui::reportMissingSprite(engine, path);
    auto s = std::make_shared<eng::Sprite>();
    // Keeps what follows the last slash, so "Sprites/btn_return" gives "btn_return". With no
    // slash, npos + 1 wraps to 0 and the whole path is kept.
    s->name = path.substr(path.find_last_of('/') + 1);
    s->size = size;
    res.add<eng::Sprite>(path, s);
    return s;
}

// Both anchors sit on one point, so the size stays fixed whatever the parent's size, and pos is
// the offset from that point. Anchor {1, 0} with pos {-90, 330} means 90 left of and 330 above the
// parent's bottom right corner.
eng::Ref<eng::SceneObject> anchored(const std::string& name, const eng::Ref<eng::SceneObject>& parent, Vec2 size,
                                    Vec2 anchor, Vec2 pos) {
    auto o = ui::node(name, parent, size);
    auto& rt = eng::RectTransform::require(*o);
    rt.setAnchors(anchor, anchor);
    rt.setAnchoredPosition(pos);
    return o;
}

eng::Ref<eng::SceneObject> fill(const std::string& name, const eng::Ref<eng::SceneObject>& parent, const Margins& m) {
    auto o = ui::node(name, parent, {0, 0});
    auto& rt = eng::RectTransform::require(*o);
    rt.setAnchors({0, 0}, {1, 1});
    rt.setOffsetMin({m.left, m.bottom});
    // The upper offset is measured outwards from the parent's top right corner, so margins are
    // negated to move inwards: a right margin of 20 becomes -20.
    rt.setOffsetMax({-m.right, -m.top});
    return o;
}

eng::Ref<ClickLayer> pointerLayer(const eng::Ref<eng::SceneObject>& parent, const Margins& margins) {
    auto layer = fill("ClickLayer", parent, margins);
    // Clear but a raycast target, so presses that miss every button land here.
    ui::image(layer, Color(1, 1, 1, 0));
    return layer->addComponent<ClickLayer>();
}

eng::Ref<eng::SceneObject> pickerRow(const std::string& name, const eng::Ref<eng::SceneObject>& parent, Vec2 size,
                                     float y, float spacing, const Backdrop& look) {
    const Vec2 bottom{0.5f, 0};
    // Backdrop and row are siblings with the same anchor and y; the backdrop is made first so that
    // it lies behind the entries. The margin is added to the whole size, not to each side.
    auto backdrop = anchored(name + "Backdrop", parent, size + Vec2(look.margin), bottom, {0, y});
    auto image = ui::image(backdrop, look.color, look.sprite);
    if (look.sliceBorder > 0) ui::sliced(image, look.sliceBorder);
    if (!look.catchesPointer) image->setRaycastTarget(false);

    auto row = anchored(name, parent, size, bottom, {0, y});
    auto layout = row->addComponent<eng::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = eng::TextAnchor::MiddleCenter;
    return row;
}

// Built without a parent, so it can serve as a template's root. The lock ignores raycasts, which
// lets a press on it reach the button beneath.
eng::Ref<eng::SceneObject> lockedEntry(const std::string& name, Vec2 size, Vec2 lockSize, Vec2 lockPos) {
    auto o = ui::node(name, {}, size);
    ui::image(o, Color::white());
    o->addComponent<eng::Button>();
    auto lock = ui::node("Lock", o, lockSize, lockPos);
    ui::image(lock, ui::palette::ink, "Sprites/icon_lock")->setRaycastTarget(false);
    return o;
}

// Attaches no click handler and leaves the button showing; the caller uses the returned handles to
// add a listener or hide it.
VideoButton videoButton(const std::string& name, const eng::Ref<eng::SceneObject>& parent, Vec2 anchor, Vec2 pos) {
    VideoButton v;
    v.object = anchored(name, parent, {320, 128}, anchor, pos);
    ui::image(v.object, Color::rgb255(126, 217, 181), "Sprites/btn_continue");
    v.button = v.object->addComponent<eng::Button>();
    // The button reaches 160 to each side of its centre; an icon 64 wide at -112 spans -144 to
    // -80, leaving 16 at the left edge.
    v.icon = ui::node("VideoIcon", v.object, {64, 64}, {-112, 0});
    ui::image(v.icon, Color::white(), "Sprites/icon_video")->setRaycastTarget(false);
    return v;
}

eng::Ref<eng::Button> settingsButton(const eng::Ref<eng::SceneObject>& parent, Vec2 size, Vec2 pos) {
    return shell_content::settingsButton(anchored("btnSettings", parent, size, {1, 1}, pos));
}

// Anchored to the top left corner, so a positive x and a negative y move it into view. The caller
// adds the click listener.
eng::Ref<eng::Button> returnButton(const eng::Ref<eng::SceneObject>& parent, Vec2 size, Vec2 pos) {
    auto back = anchored("btnReturn", parent, size, {0, 1}, pos);
    ui::image(back, ui::palette::peach, "Sprites/btn_return");
    return back->addComponent<eng::Button>();
}

}  // namespace scene_parts
