/*
 * Polls the page's picturesArrived number once a frame and does the sprite search only when it
 * differs from the one last seen. Both start from 0, so a page without that number causes no
 * search.
 */
#include "app/web/page_pictures.h"

#include <emscripten.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/redraw.h"
#include "engine/ui/sprite_density.h"

// clang-format off
EM_JS(int, toyshelf_web_pictures_arrived, (), {
    var page = typeof window !== 'undefined' ? window.toyshelf : null;
    return page && page.picturesArrived ? page.picturesArrived : 0;
});
// clang-format on

namespace toyshelf {

void PagePictures::frame(eng::Engine& engine) {
    const int arrived = toyshelf_web_pictures_arrived();
    if (arrived == seen_) return;
    seen_ = arrived;
    const int gained = eng::findSpriteFiles(engine.resources());
    eng::Log::info("denser pictures arrived: " + std::to_string(gained) + " sprites can show them");
    engine.redraw().request();
}

}  // namespace toyshelf
