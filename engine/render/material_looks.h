// Material keywords and properties that change how a surface is shaded. The game's content
// fills the engine's table (engine.service<MaterialLooks>()); the renderer knows no material by
// name, and without entries every material shows its main colour.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct MaterialLooks {
    // A material with any of these keywords enabled shows a hue gradient over its surface.
    std::vector<std::string> rainbowKeywords;
    // Without those keywords, a material that has this colour property is drawn plainly in it.
    std::string plainColorProperty;
};

}  // namespace eng
