// Material to on-screen look.
#include "engine/render/gl/surface_look.h"

#include <algorithm>

namespace eng {

SurfaceLook surfaceLook(const Material* material, const MaterialLooks& looks) {
    SurfaceLook look;
    // No material gives the default look: white, opaque, no rainbow.
    if (!material) return look;
    // A queue of 3000 or more counts as transparent even when the flag is off, which moves the
    // mesh into the list sorted far to near and drawn without depth writes.
    look.transparent = material->transparent || material->effectiveRenderQueue() >= 3000;
    const bool rainbowKeyword = std::any_of(looks.rainbowKeywords.begin(), looks.rainbowKeywords.end(),
                                            [&](const std::string& k) { return material->isKeywordEnabled(k); });
    if (rainbowKeyword) {
        // Still needed under the rainbow, for its alpha.
        look.color = material->color();
        look.rainbow = true;
    } else if (!looks.plainColorProperty.empty() && material->hasColor(looks.plainColorProperty)) {
        look.color = material->getColor(looks.plainColorProperty);
    } else {
        look.color = material->color();
    }
    return look;
}

}  // namespace eng
