// The pictures' denser copies, which the page fetches after the first frame (web/pictures.js) and
// puts into the asset folder: once they are there, every sprite looks for its copies again and
// the frame is drawn anew with the ones that fit.
#pragma once

#include "engine/core/engine.h"

namespace toyshelf {

class PagePictures {
public:
    // After each frame the engine stepped.
    void frame(eng::Engine& engine);

private:
    int seen_ = 0;
};

}  // namespace toyshelf
