#include "engine/platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/file_util.h"
#include "engine/core/prefs.h"
#include "engine/core/prefs_merge.h"

// The page's side, in JavaScript. Each guards itself: a page without the API, or without a
// listener, is fine.
// clang-format off
EM_JS(void, toyshelf_web_vibrate, (int ms), {
    try {
        if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate(ms);
    } catch (e) {
    }
});

EM_JS(void, toyshelf_web_sync, (), {
    var storage = Module.toyshelfStorage;
    if (typeof IDBFS === 'undefined' || !storage || !storage.mounted) return;
    var state = Module.toyshelfSync || (Module.toyshelfSync = {running: false, again: false, count: 0});
    if (state.running) {
        state.again = true;
        return;
    }
    state.running = true;
    var done = function(err) {
        if (err) {
            console.warn('toyshelf: saving to IndexedDB failed: ' + err);
            storage.set('saving to IndexedDB failed (' + err + ')');
        } else {
            state.count++;
            storage.set('');
        }
        if (state.again) {
            state.again = false;
            push();
        } else {
            state.running = false;
            if (typeof Module.onDataSynced === 'function') Module.onDataSynced(state.count);
        }
    };
    var push = function() {
        try {
            if (typeof storage.push === 'function') storage.push(done);
            else FS.syncfs(false, done);
        } catch (e) {
            done(e);
        }
    };
    push();
});

EM_JS(int, toyshelf_web_storage_generation, (), {
    var storage = Module.toyshelfStorage;
    return storage ? storage.generation | 0 : 0;
});

EM_JS(char*, toyshelf_web_storage_problem, (), {
    var storage = Module.toyshelfStorage;
    return allocateUTF8(storage && storage.problem ? String(storage.problem) : '');
});

// The browser's back: the page keeps an entry of its own on top of the history, and each back
// that pops it is counted here; taking the count resets it.
EM_JS(int, toyshelf_web_take_backs, (), {
    var n = Module.toyshelfBacks | 0;
    Module.toyshelfBacks = 0;
    return n;
});

EM_JS(void, toyshelf_web_first_frame, (), {
    if (typeof Module.onFirstFrame === 'function') Module.onFirstFrame();
});

EM_JS(void, toyshelf_web_notice, (const char* json), {
    if (typeof Module.onNotice === 'function') Module.onNotice(UTF8ToString(json));
});
// Lets the page hand this tab another tab's newest store (text), with what this tab took in last.
EM_JS(void, toyshelf_web_take_saves, (void* platform), {
    Module.toyshelfTakeSaved = platform ? function(theirs, base) {
        // Both are freed on the other side.
        Module['_toyshelf_web_take_saved'](platform, allocateUTF8(theirs), allocateUTF8(base));
    } : null;
});
// What ends a rest of the loop at once: whatever the game may answer. Installed once, in the
// capture phase, so no handler of the page or of SDL can hide an event from it; they only ask
// for an animation frame, and SDL's own handlers still queue the events.
EM_JS(void, toyshelf_web_watch_wakes, (void* platform), {
    var rest = Module.toyshelfRest || (Module.toyshelfRest = {timer: 0, platform: 0, listening: false});
    rest.platform = platform;
    var call = function(name) {
        if (!rest.platform || ABORT) return;
        try {
            Module[name](rest.platform);
        } catch (e) {
            console.warn('toyshelf: the game did not take its frame: ' + e);
        }
    };
    Module.toyshelfWake = function() { call('_toyshelf_web_wake'); };
    rest.due = function() {
        rest.timer = 0;
        call('_toyshelf_web_due');
    };
    if (rest.listening || !platform || typeof window === 'undefined') return;
    rest.listening = true;
    ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend',
     'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'popstate',
     'focus', 'blur', 'orientationchange', 'pageshow'].forEach(function(type) {
        window.addEventListener(type, Module.toyshelfWake, {capture: true, passive: true});
    });
});

EM_JS(void, toyshelf_web_wake_after, (int ms), {
    var rest = Module.toyshelfRest;
    clearTimeout(rest.timer);
    rest.timer = setTimeout(rest.due, ms);
});

EM_JS(void, toyshelf_web_forget_wake, (), {
    var rest = Module.toyshelfRest;
    if (!rest) return;
    clearTimeout(rest.timer);
    rest.timer = 0;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void toyshelf_web_wake(void* platform) {
    static_cast<eng::WebPlatform*>(platform)->wake();
}

extern "C" EMSCRIPTEN_KEEPALIVE void toyshelf_web_due(void* platform) { static_cast<eng::WebPlatform*>(platform)->due(); }

extern "C" EMSCRIPTEN_KEEPALIVE void toyshelf_web_take_saved(void* platform, char* theirs, char* base) {
    std::string theirsText = theirs ? theirs : "";
    std::string baseText = base ? base : "";
    std::free(theirs);
    std::free(base);
    static_cast<eng::WebPlatform*>(platform)->takeSaved(theirsText, baseText);
}

namespace eng {

namespace {

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<WebPlatform*>(user)->visibilityChanged(event->hidden != 0);
    return EM_FALSE;
}

// The canvas SDL draws on (the page's <canvas id="canvas">).
constexpr const char* kCanvas = "#canvas";

EM_BOOL onContextLost(int, const void*, void* user) {
    static_cast<WebPlatform*>(user)->wake();
    static_cast<WebPlatform*>(user)->window().contextLost();
    // Handled: the default is prevented, which is what lets the browser restore the context.
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* user) {
    static_cast<WebPlatform*>(user)->wake();
    static_cast<WebPlatform*>(user)->window().contextReplaced();
    return EM_TRUE;
}

void runFrame(void* user) { Engine::guard("web frame", *static_cast<std::function<void()>*>(user)); }

}  // namespace

void webVibrate(int ms) { toyshelf_web_vibrate(ms); }
void webSyncData() { toyshelf_web_sync(); }
void webNotice(const std::string& json) { toyshelf_web_notice(json.c_str()); }
void webFirstFrame() { toyshelf_web_first_frame(); }

bool WebPlatform::pumpEvents(Engine& engine, Input& input) {
    bool more = window_->pumpEvents(engine, input);
    // The page's history is no way out of the game: its back is the game's back.
    if (toyshelf_web_take_backs() > 0) input.queueBack();
    return more;
}

std::string WebPlatform::storageProblem() const {
    int generation = toyshelf_web_storage_generation();
    if (generation != storageGeneration_) {
        char* text = toyshelf_web_storage_problem();
        storageProblem_ = text ? text : "";
        std::free(text);
        storageGeneration_ = generation;
    }
    return storageProblem_;
}

WebPlatform::WebPlatform(std::unique_ptr<SdlPlatform> window) : window_(std::move(window)) {
    toyshelf_web_watch_wakes(this);
}

WebPlatform::~WebPlatform() {
    toyshelf_web_watch_wakes(nullptr);
    toyshelf_web_forget_wake();
    toyshelf_web_take_saves(nullptr);
    if (watched_) emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (watchingContext_) {
        emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, nullptr);
        emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    }
}

void WebPlatform::watchContext() {
    watchingContext_ = true;
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, onContextRestored);
}

void WebPlatform::vibrate(Engine& engine) {
    window_->vibrate(engine);
    webVibrate(kDefaultVibrationMs);
}

void WebPlatform::present(Engine& engine) {
    window_->present(engine);
    if (engine.prefs().dirty()) Engine::guard("saving preferences", [&] { engine.prefs().save(); });
}

void WebPlatform::fileSaved(Engine&, const std::filesystem::path& file) {
    std::string dir = kDataDir;
    if (file.string().rfind(dir + "/", 0) == 0) webSyncData();
}

void WebPlatform::restIfIdle(Engine& engine) {
    // An event that came during the frame (a resize the frame itself caused) is answered first.
    if (resting_ || engine.redraw().requested() || window_->eventsWaiting()) return;
    // Timers fire late, by up to a display frame on a busy page: the rest ends that much early,
    // so no step grows past the longest one, and a due time is met by the animation frame after.
    const double wait = window_->restLeft() - SdlPlatform::kDisplayFrame;
    if (wait <= 0) return;
    resting_ = true;
    if (!loopPaused_) {
        // Taken at the end of this frame: emscripten's loop schedules nothing more.
        emscripten_pause_main_loop();
        loopPaused_ = true;
    }
    toyshelf_web_wake_after(static_cast<int>(wait * 1000.0));
}

void WebPlatform::wake() {
    if (!resting_) return;
    resting_ = false;
    toyshelf_web_forget_wake();
    // Asks for the next animation frame now.
    emscripten_resume_main_loop();
    loopPaused_ = false;
}

void WebPlatform::due() {
    if (!resting_ || !frame_) return;
    resting_ = false;
    // A frame that draws is shown with the browser's next frame, as from an animation frame.
    Engine::guard("web frame", frame_);
    if (resting_) return;
    emscripten_resume_main_loop();
    loopPaused_ = false;
}

void WebPlatform::visibilityChanged(bool hidden) {
    wake();
    if (watched_) window_->setPaused(*watched_, hidden);
}

void WebPlatform::takeSaved(const std::string& theirs, const std::string& base) {
    if (!watched_) return;
    Engine::guard("taking up another tab's save", [&] {
        PreferenceStore& prefs = watched_->prefs();
        if (!prefs.persistent()) return;
        std::string mine;
        std::error_code ec;
        if (std::filesystem::exists(prefs.file(), ec)) {
            bool truncated = false;
            mine = readDataFilePrefix(prefs.file(), kMaxPreferenceFileBytes, truncated);
            if (truncated) return;
        }
        std::string merged = mergeSavedStore(base, mine, theirs);
        if (merged != mine) writeFileAtomic(prefs.file(), merged);
        // Unsaved changes stay on top; the page copies the merged file out with this tab's next save.
        prefs.refresh();
    });
    wake();
}

void WebPlatform::watchVisibility(Engine& engine) {
    watched_ = &engine;
    toyshelf_web_take_saves(this);
    // Replaces SDL's own listener, which only turns visibility into window events we ignore.
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
}

void WebPlatform::runFrames(std::function<void()> frame) {
    frame_ = std::move(frame);
    emscripten_set_main_loop_arg(runFrame, &frame_, 0, EM_TRUE);
}

}  // namespace eng
