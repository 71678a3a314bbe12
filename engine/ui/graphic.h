// Drawn UI elements: the Graphic base with colour, material and raycast flag; Image and Text.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_assets.h"

namespace eng {

class RectTransform;

// Something the canvas draws in its RectTransform. The drawn colour is color() times the tint a
// button gives its target graphic, times the alpha of the canvas groups above.
class Graphic : public Component {
public:
    // The authored colour; tweens fade its alpha.
    Color color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }

    // Set by a Selectable that uses this graphic as its target; white otherwise.
    Color tint() const { return tint_; }
    void setTint(const Color& c) { tint_ = c; }

    // Whether pointer presses can land on this element (and so on the handlers above it).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // Null: the default UI material.
    const std::shared_ptr<UiMaterial>& material() const { return material_; }
    void setMaterial(std::shared_ptr<UiMaterial> m) { material_ = std::move(m); }
    std::string materialName() const { return material_ ? material_->name : std::string(); }

    RectTransform& rectTransform() const;

protected:
    void awake() override;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    std::shared_ptr<UiMaterial> material_;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    // Loads the sprite by resource path; throws eng::Error naming the path when there is none.
    void setSprite(const std::string& path);
    std::string spriteName() const { return sprite_ ? sprite_->name : std::string(); }
    // Sizes the rectangle to the sprite's pixels.
    void setNativeSize();

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);

private:
    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }

    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
    // Loads the font by resource path; throws eng::Error naming the path when there is none.
    void setFont(const std::string& path);
    // The font's name, or empty for the renderer's default font.
    std::string fontName() const { return font_ ? font_->name : std::string(); }

    int fontSize() const { return fontSize_; }
    void setFontSize(int s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }

private:
    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace eng
