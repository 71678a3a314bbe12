// The game on Android: SDL's activity runs this on its own Java thread once the app starts.
#include <SDL.h>
#include <SDL_hints.h>
#include <SDL_messagebox.h>
#include <SDL_system.h>

#include <filesystem>
#include <memory>
#include <string>

#include "asset_unpacker.h"
#include "assembly/game.h"
#include "host_audio.h"
#include "host_screen.h"
#include "system_log.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/java/jni/jni_bridge.h"
#include "engine/java/jni/jni_onload.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace {
// A start that fails says why before the app closes; on its own the activity would just vanish.
int failStart(const std::string& reason) {
    eng::Log::error(reason);
    const std::string text = "The game could not start.\n\n" + reason;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "toyshelf", text.c_str(), nullptr);
    return 1;
}
}  // namespace

extern "C" int SDL_main(int, char**) {
    toyshelf::android::logToSystem();
    // Portrait only, whatever the window would allow.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    // The back key reaches the game as SDLK_AC_BACK (the return button) instead of closing the
    // activity behind the game's back.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    const char* storage = SDL_AndroidGetInternalStoragePath();
    if (!storage) return failStart(std::string("Failed to find the app's storage: ") + SDL_GetError());
    const std::filesystem::path home = storage;
    std::string error;
    if (!toyshelf::android::unpackAssets(home / "assets", error)) return failStart(error);

    eng::SdlWindowOptions windowOptions;
    windowOptions.fullscreen = true;
    auto platform = eng::SdlPlatform::create(windowOptions, error);
    if (!platform) return failStart("Failed to open the game's window: " + error);
    eng::SdlPlatform& window = *platform;

    assembly::GameSetup setup;
    setup.config.dataDir = home / "data";
    setup.config.assetDir = home / "assets";
    setup.config.randomSeed = static_cast<uint32_t>(SDL_GetPerformanceCounter());
    setup.platform = std::move(platform);
    setup.started = [&window](eng::Engine& engine) { window.describeGraphics(engine.device()); };
    setup.deviceSound = true;
    // The host layer through JNI. Without it (our Java classes missing from the app) the game
    // still runs, with the recording host's silence in place of ads and vibration.
    eng::java::JniBridge* jniHost = nullptr;
    setup.host = [&jniHost](eng::Engine& engine) -> std::unique_ptr<eng::java::Bridge> {
        eng::java::LoadedLibrary loaded = eng::java::loadedLibrary();
        try {
            auto jni = std::make_unique<eng::java::JniBridge>(engine, loaded.vm);
            jniHost = jni.get();
            return jni;
        } catch (const std::exception& e) {
            eng::Log::error(e.what());
            return nullptr;
        }
    };
    setup.draws = true;
    assembly::Game game(std::move(setup));
    eng::Engine& engine = game.engine();
    // Cut-outs, the gesture area and the banner reach the safe area; SDL's window on Android
    // measures in the drawable's pixels, as the host's views do.
    if (jniHost) {
        auto placeAgain = toyshelf::android::listenForHostScreen(engine, *jniHost, [&window] {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(window.window(), &w, &h);
            return toyshelf::android::ScreenPlacement{{static_cast<float>(w), static_cast<float>(h)},
                                                      window.screenOrigin(), window.screenSize(), window.screenArea()};
        });
        // A new drawing density or window size moves the insets in the game's pixels.
        window.setResizeHandler(placeAgain);
    }
    // Calls and other apps' music take the sound; the platform's pause leaves it to them.
    std::shared_ptr<toyshelf::android::HostAudioFocus> audioFocus;
    if (jniHost) {
        audioFocus = toyshelf::android::HostAudioFocus::listen(engine, *jniHost);
        window.setPauseHandler([audioFocus](bool paused) { audioFocus->appPaused(paused); });
    }
    engine.loadSceneNow("MainScene");
    while (!engine.quitRequested()) engine.step();
    return 0;
}
