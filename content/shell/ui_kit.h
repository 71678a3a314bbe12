// Small builders for UI elements of the shell's templates.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace shell_content::ui {

// The toy box's soft palette.
namespace palette {
inline const eng::Color cream = eng::Color::rgb255(255, 246, 235);
// The top of the chooser's backdrop, behind the title.
inline const eng::Color blush = eng::Color::rgb255(255, 233, 240);
inline const eng::Color peach = eng::Color::rgb255(255, 222, 204);
inline const eng::Color mint = eng::Color::rgb255(206, 240, 226);
inline const eng::Color card = eng::Color::rgb255(255, 255, 255);
inline const eng::Color ink = eng::Color::rgb255(112, 86, 82);
inline const eng::Color softInk = eng::Color::rgb255(168, 140, 132);
inline const eng::Color badge = eng::Color::rgb255(255, 150, 80);
}  // namespace palette

// The frame the shell's panels lay out in; taller or wider phones show more canvas round it.
inline constexpr eng::Vec2 kLayoutSize{720, 1280};

// A UI node of `size` whose pivot sits at `pos` from its parent's centre.
eng::Ref<eng::SceneObject> node(const std::string& name, const eng::Ref<eng::SceneObject>& parent, eng::Vec2 size,
                                eng::Vec2 pos = {0, 0});
// An image in `color`, showing the sprite at `sprite` when that picture exists.
eng::Ref<eng::Image> image(const eng::Ref<eng::SceneObject>& o, eng::Color color, const std::string& sprite = {});
// Centred text in the shipped typeface (the bold cut when asked), or the renderer's default font.
eng::Ref<eng::Text> text(const eng::Ref<eng::SceneObject>& o, const std::string& s, int size, eng::Color color,
                         bool bold = false);
// Draws the image's sprite nine-sliced with `border` canvas units (pixels of its 1x picture) at
// each edge (when it has none set).
void sliced(const eng::Ref<eng::Image>& img, float border);
// A rounded card in `color`: the shell's card picture, nine-sliced.
eng::Ref<eng::Image> roundedCard(const eng::Ref<eng::SceneObject>& o, eng::Color color);
// The sprite at `path`, or none when there is no such picture. A picture missing from a media
// folder is an error line naming it (a folder without media, as in unit tests, stays quiet).
std::shared_ptr<eng::Sprite> sprite(const std::string& path);

// The file the media generator writes beside the media it made.
inline constexpr const char* kMediaManifest = "media_manifest.json";
// Whether the resource folder holds the generated media.
bool mediaPresent(eng::Engine& engine);
// Logs "missing sprite PATH" as an error when media are present.
void reportMissingSprite(eng::Engine& engine, const std::string& path);

}  // namespace shell_content::ui
