// Pictures at the density they are drawn: a sprite's file may come in denser copies
// ("<path>@2x.png" beside "<path>.png"), and each frame every drawn sprite takes the copy
// closest to the pixels it covers. The Sprite object stays the same; its pixels, size and borders
// change together, so nothing laid out by its size moves.
#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "engine/ui/ui_assets.h"

namespace eng {

struct UiDrawCommand;

// Densities a sprite file is looked for at besides 1x.
inline constexpr int kDenserSpriteScales[] = {2, 3, 4};

// Among `available` (pixels per canvas unit), the one closest to `wanted` by ratio, so a picture
// drawn 1.4x is nearer 1x and one drawn 1.5x nearer 2x. `current` is kept unless another is
// clearly closer, so an element pulsing across the midpoint does not swap its picture each
// frame. An empty list gives 1.
float closestDensity(const std::vector<float>& available, float wanted, float current = 1);

// The denser copies of the 1x file `file` (a sprite's picture at 1x) that exist and are exactly
// their scale times its size, by density; 1 maps to `file` itself. A copy of another size (a
// hand-made 1x picture beside generated copies) is not the same picture and is left out.
std::map<float, std::filesystem::path> spriteFiles(const std::filesystem::path& file);

// Looks for the sprite's denser copies again (files that arrived after it was loaded).
void findSpriteFiles(Sprite& sprite);

// The same for every sprite `resources` has loaded; how many gained a copy. The next frame
// chooses among them.
int findSpriteFiles(Resources& resources);

// Switches the sprite to its file for `density` (one of sprite.files); its pixel size and
// borders follow, its size in canvas units stays. False when it already shows that file or has
// none for it.
bool useSpriteDensity(Sprite& sprite, float density);

// The pixels per 1x picture pixel at which `command` draws its sprite (zero when it draws none).
float drawnDensity(const UiDrawCommand& command);

// Gives each sprite of the frame's draw list the density closest to the largest it is drawn at.
// Returns how many sprites changed pictures.
int chooseSpriteDensities(const std::vector<UiDrawCommand>& drawList);

}  // namespace eng
