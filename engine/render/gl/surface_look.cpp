// Material to on-screen look.
#include "engine/render/gl/surface_look.h"

namespace eng {

SurfaceLook surfaceLook(const Material* material) {
    SurfaceLook look;
    if (!material) return look;
    look.transparent = material->transparent || material->effectiveRenderQueue() >= 3000;
    // Pop-it materials are authored showing the rainbow, with the keyword "_ISRAINBOW_OFF" set;
    // giving them a colour clears the keyword and sets "_NoRainBowColor", the plain colour.
    const bool rainbowKeyword =
        material->isKeywordEnabled(kRainbowOffKeyword) || material->isKeywordEnabled(kRainbowOnKeyword);
    if (rainbowKeyword) {
        look.color = material->color();
        look.rainbow = true;
    } else if (material->hasColor(kPlainColorProperty)) {
        look.color = material->getColor(kPlainColorProperty);
    } else {
        look.color = material->color();
    }
    return look;
}

}  // namespace eng
