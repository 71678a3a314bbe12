// Small builders for UI elements of the shell's templates.
#include "content/shell/ui_kit.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace shell_content::ui {

bool mediaPresent(eng::Engine& engine) {
    const auto& root = engine.resources().root();
    std::error_code ec;
    // An empty root is ruled out first, since joining it with the manifest name would give a path
    // relative to the working directory. Passing `ec` makes a failed lookup count as no media
    // instead of throwing.
    return !root.empty() && std::filesystem::exists(root / kMediaManifest, ec);
}

void reportMissingSprite(eng::Engine& engine, const std::string& path) {
    if (mediaPresent(engine)) eng::Log::error("missing sprite " + path);
}

eng::Ref<eng::SceneObject> node(const std::string& name, const eng::Ref<eng::SceneObject>& parent, eng::Vec2 size,
                                eng::Vec2 pos) {
    auto o = parent ? eng::SceneObject::create(name, parent) : eng::SceneObject::create(name);
    auto& rt = eng::RectTransform::require(*o);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return o;
}

std::shared_ptr<eng::Sprite> sprite(const std::string& path) {
    // An empty path means a plain coloured image was asked for, so it returns before the lookup
    // and logs nothing.
    if (path.empty()) return nullptr;
    auto& engine = eng::Engine::get();
    auto s = engine.resources().get<eng::Sprite>(path);
    if (!s) reportMissingSprite(engine, path);
    return s;
}

eng::Ref<eng::Image> image(const eng::Ref<eng::SceneObject>& o, eng::Color color, const std::string& path) {
    auto img = o->addComponent<eng::Image>();
    // With a picture found, only the alpha of `color` survives; its red, green and blue serve as
    // the fallback look. A tint over a picture must therefore be set after this call.
    if (auto s = sprite(path)) {
        img->setSprite(s);
        // A picture carries its own colours.
        color = eng::Color(1, 1, 1, color.a);
    }
    img->setColor(color);
    return img;
}

eng::Ref<eng::Image> roundedCard(const eng::Ref<eng::SceneObject>& o, eng::Color color) {
    auto img = image(o, color, "Sprites/panel_bg");
    sliced(img, 64);
    return img;
}

// Needs the sprite set beforehand; without one the image stays a plain rectangle. The border is
// stored on the sprite, not the image, so a later call with another width leaves it unchanged. A
// border of 64 at 2 pixels per unit becomes 128 pixels.
void sliced(const eng::Ref<eng::Image>& img, float border) {
    const auto& s = img->sprite();
    if (!s) return;
    // `border` is in canvas units; the sprite's borders are pixels of the picture it shows now.
    if (s->border == eng::Vec4(0)) s->border = eng::Vec4(border * s->pixelsPerUnit);
    img->type = eng::Image::Type::Sliced;
}

eng::Ref<eng::Text> text(const eng::Ref<eng::SceneObject>& o, const std::string& s, int size, eng::Color color,
                         bool bold) {
    auto t = o->addComponent<eng::Text>();
    t->setFont(t->engine().resources().get<eng::Font>(bold ? "fonts/DejaVuSans-Bold" : "fonts/DejaVuSans"));
    t->setText(s);
    t->setFontSize(size);
    t->setColor(color);
    t->setAlignment(eng::TextAnchor::MiddleCenter);
    // Keeps a label from catching presses meant for the control under it.
    t->setRaycastTarget(false);
    return t;
}

}  // namespace shell_content::ui
