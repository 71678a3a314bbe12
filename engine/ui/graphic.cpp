// Graphic, Image and Text.
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// Ties drawn elements to their RectTransform, created on demand, and loads sprites and fonts by
// path through the engine's resources. A failed load throws before the member is assigned, so the
// earlier asset stays in place.
RectTransform& Graphic::rectTransform() const { return RectTransform::require(object()); }

void Graphic::awake() { RectTransform::require(object()); }

void Image::setSprite(const std::string& path) {
    auto s = engine().resources().get<Sprite>(path);
    if (!s) throw Error("Sprite not found: " + path);
    sprite_ = std::move(s);
}

void Image::setNativeSize() {
    if (!sprite_) return;
    RectTransform& rt = rectTransform();
    // Canvas units, so a denser copy of the picture gives the same size.
    const Vec2 size = sprite_->unitSize();
    // Set per axis through the current anchors, so stretched anchors still end up at the sprite's
    // size.
    rt.setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt.setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

// Keeps the fraction within 0..1: 1.3 is stored as 1.
void Image::setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

void Text::setFont(const std::string& path) {
    auto f = engine().resources().get<Font>(path);
    if (!f) throw Error("Font not found: " + path);
    font_ = std::move(f);
}

}  // namespace eng
