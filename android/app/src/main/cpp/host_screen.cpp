// The host layer's screen reports, through the bridge, into the engine's safe area.
#include "host_screen.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/java/bridge.h"

namespace toyshelf::android {

// Worked example: drawable 1080x2400, origin (0, 200), area 1080x2000, screen 540x1000. The bottom
// bar is 200, so a bottom inset of 120 leaves system.bottom at 0. A banner of 150 reaches 120 +
// 150 - 200 = 70 into the game, and the scale of 0.5 makes that 35.
GameInsets gameInsets(const eng::ScreenInsets& window, float bannerHeight, const ScreenPlacement& p) {
    const eng::Vec2 area = p.area.x > 0 && p.area.y > 0 ? p.area : p.screen;
    float leftBar = p.origin.x;
    float bottomBar = p.origin.y;
    float rightBar = std::max(0.0f, p.drawable.x - p.origin.x - area.x);
    float topBar = std::max(0.0f, p.drawable.y - p.origin.y - area.y);
    GameInsets out;
    out.system.left = std::max(0.0f, window.left - leftBar);
    out.system.right = std::max(0.0f, window.right - rightBar);
    out.system.top = std::max(0.0f, window.top - topBar);
    out.system.bottom = std::max(0.0f, window.bottom - bottomBar);
    // The banner sits on the window's bottom inset.
    float bannerTop = std::max(0.0f, window.bottom + std::max(0.0f, bannerHeight) - bottomBar);
    // Counts only what rises above the system inset, so system.bottom plus banner is the whole
    // height taken at the bottom, with nothing counted twice.
    out.banner = std::max(0.0f, bannerTop - out.system.bottom);
    // From the window's pixels into the game's, which are fewer while the density is capped.
    const float sx = area.x > 0 ? p.screen.x / area.x : 1, sy = area.y > 0 ? p.screen.y / area.y : 1;
    out.system.left *= sx;
    out.system.right *= sx;
    out.system.top *= sy;
    out.system.bottom *= sy;
    out.banner *= sy;
    return out;
}

std::function<void()> listenForHostScreen(eng::Engine& engine, eng::java::Bridge& bridge,
                                          std::function<ScreenPlacement()> placement) {
    // The latest report in the window's pixels, kept to be placed again.
    struct Latest {
        bool seen = false;
        eng::ScreenInsets window;
        float banner = 0;
    };
    // Shared by the handler and the returned function, so both place the same report. They also
    // hold the engine by reference, which must therefore outlive them.
    auto latest = std::make_shared<Latest>();
    auto apply = [&engine, latest, placement = std::move(placement)] {
        // Before the first report there is nothing to place, so an early resize leaves the
        // engine's insets as they are.
        if (!latest->seen) return;
        GameInsets game = gameInsets(latest->window, latest->banner, placement());
        eng::screenInsets(engine).setSystemInsets(game.system);
        eng::screenInsets(engine).setBannerHeight(game.banner);
    };
    auto handler = std::make_shared<eng::java::FunctionHandler>(
        [latest, apply](const std::string& method, const eng::java::Args& args) {
            if (method != "InsetsChanged" || args.size() != 5) return;
            float v[5];
            for (size_t i = 0; i < 5; ++i) {
                const auto* n = std::get_if<int32_t>(&args[i]);
                if (!n) {
                    eng::Log::warning("the host's screen report is not five integers");
                    return;
                }
                v[i] = static_cast<float>(*n);
            }
            // Reached only when all five values are integers; a malformed report leaves the
            // previous one in force.
            latest->seen = true;
            // The report's order is left, top, right, bottom, banner height.
            latest->window = {.left = v[0], .bottom = v[3], .right = v[2], .top = v[1]};
            latest->banner = v[4];
            apply();
        });
    auto proxy = bridge.createProxy("IScreenListener", handler);
    bridge.callStatic("Host", "SetScreenListener", {proxy});
    return apply;
}

}  // namespace toyshelf::android
