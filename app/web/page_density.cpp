/*
 * Times successive drawn frames, lets DrawingDensity choose a density within the current limits,
 * and tells the page when the choice changes. A page without screenDensity counts as density 1.
 */
#include "app/web/page_density.h"

#include <emscripten.h>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/render/quality.h"

// clang-format off
EM_JS(double, toyshelf_web_screen_density, (), {
    var page = typeof window !== 'undefined' ? window.toyshelf : null;
    return page && page.screenDensity ? page.screenDensity() : 1;
});

EM_JS(void, toyshelf_web_draw_at, (double density), {
    var page = typeof window !== 'undefined' ? window.toyshelf : null;
    if (page && page.drawAt) page.drawAt(density);
});
// clang-format on

namespace toyshelf {

void PageDensity::frame(eng::Engine&, bool drawn) {
    const double now = emscripten_get_now();
    // Zero in lastFrameMs_ means the previous frame was not drawn, so there is no interval to
    // measure. Frames drawn at 1000 and 1016 ms give 0.016 s.
    const float seconds = drawn && lastFrameMs_ > 0 ? static_cast<float>((now - lastFrameMs_) / 1000.0) : 0.0f;
    lastFrameMs_ = drawn ? now : 0;
    density_.setLimits(static_cast<float>(toyshelf_web_screen_density()), eng::QualitySettings::current().maxDensity);
    // A drawn frame after a still one starts the timed run again, as in the window.
    if (drawn && density_.frame(seconds))
        eng::Log::info("frames are slow: the canvas is drawn at a lower density");
    const float d = density_.value();
    // applied_ starts at 0, so the first nonzero density is sent; after that the page hears only
    // of changes.
    if (d == applied_) return;
    applied_ = d;
    char text[64];
    std::snprintf(text, sizeof text, "the canvas is drawn at %.2gx", static_cast<double>(d));
    eng::Log::info(text);
    toyshelf_web_draw_at(d);
}

}  // namespace toyshelf
