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

// Takes from each inset the part that the bar on that side already covers. Take a 1080x2400
// drawable with a 1080x1920 screen at (0, 240): the top and bottom bars are 240 each. A top inset
// of 100 becomes 0 and a bottom inset of 300 becomes 60. A banner of 150 then reaches 300 + 150 -
// 240 = 210, of which 150 lies above the system's 60.
GameInsets gameInsets(const eng::ScreenInsets& window, float bannerHeight, const ScreenPlacement& p) {
    float leftBar = p.origin.x;
    float bottomBar = p.origin.y;
    float rightBar = std::max(0.0f, p.drawable.x - p.origin.x - p.screen.x);
    float topBar = std::max(0.0f, p.drawable.y - p.origin.y - p.screen.y);
    GameInsets out;
    out.system.left = std::max(0.0f, window.left - leftBar);
    out.system.right = std::max(0.0f, window.right - rightBar);
    out.system.top = std::max(0.0f, window.top - topBar);
    out.system.bottom = std::max(0.0f, window.bottom - bottomBar);
    // The banner sits on the window's bottom inset.
    float bannerTop = std::max(0.0f, window.bottom + std::max(0.0f, bannerHeight) - bottomBar);
    out.banner = std::max(0.0f, bannerTop - out.system.bottom);
    return out;
}

void listenForHostScreen(eng::Engine& engine, eng::java::Bridge& bridge, std::function<ScreenPlacement()> placement) {
    // The handler keeps a reference to the engine, so the engine must outlive the reports.
    auto handler = std::make_shared<eng::java::FunctionHandler>(
        [&engine, placement = std::move(placement)](const std::string& method, const eng::java::Args& args) {
            if (method != "InsetsChanged" || args.size() != 5) return;
            float v[5];
            for (size_t i = 0; i < 5; ++i) {
                const auto* n = std::get_if<int32_t>(&args[i]);
                // One value of another type drops the whole report, leaving the earlier insets in
                // force.
                if (!n) {
                    eng::Log::warning("the host's screen report is not five integers");
                    return;
                }
                v[i] = static_cast<float>(*n);
            }
            // The report's order is left, top, right, bottom, banner, which differs from the order
            // of the struct's fields.
            eng::ScreenInsets window{.left = v[0], .bottom = v[3], .right = v[2], .top = v[1]};
            GameInsets game = gameInsets(window, v[4], placement());
            eng::screenInsets(engine).setSystemInsets(game.system);
            eng::screenInsets(engine).setBannerHeight(game.banner);
        });
    auto proxy = bridge.createProxy("IScreenListener", handler);
    bridge.callStatic("Host", "SetScreenListener", {proxy});
}

}  // namespace toyshelf::android
