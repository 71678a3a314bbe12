// Host calls for ads, toasts and app jumps; video outcomes back to the main thread.
#include "services/android_handle.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

// Forwards the game's requests for ads, toasts and app jumps to static host methods over the Java
// bridge, and brings video outcomes back. Both showVideoAD() forms wrap their callbacks in an
// adapter and give the host a proxy for it; the host later calls invoke() by method name, and
// onMainThread() passes the outcome to the listener. The adapter notes the engine and thread on
// construction, so the thread that makes the request is the one treated as main.
ListenerAdapter::ListenerAdapter(std::shared_ptr<ICallBackListener> listener)
    : listener(std::move(listener)), engine_(&eng::Engine::get()), mainThread_(std::this_thread::get_id()) {}

ListenerAdapter::ListenerAdapter(::SucceedCb succeedCb, ::FailCb failCb)
    : ListenerAdapter(std::make_shared<CallBackListener>(std::move(succeedCb), std::move(failCb))) {}

void ListenerAdapter::SucceedCb() {
    eng::Log::info("视频播放完成，发放奖励");
    listener->SucceedCb();
}

void ListenerAdapter::FailCb(int code) {
    eng::Log::info("视频播放失败，不发放奖励");
    listener->FailCb(code);
}

// Runs on whichever thread the host calls from. Method names other than the two known ones are
// ignored.
void ListenerAdapter::invoke(const std::string& method, const eng::java::Args& args) {
    if (method == kSucceedMethod) {
        onMainThread([this] { SucceedCb(); });
    } else if (method == kFailMethod) {
        // The code may arrive as a 32-bit or 64-bit integer. No argument, or one of another type,
        // is reported as 0.
        int code = 0;
        if (!args.empty()) {
            if (auto* i = std::get_if<int32_t>(&args[0]))
                code = *i;
            else if (auto* l = std::get_if<int64_t>(&args[0]))
                code = static_cast<int>(*l);
        }
        onMainThread([this, code] { FailCb(code); });
    }
}

void ListenerAdapter::onMainThread(std::function<void()> fn) {
    // Run directly, the callback has no guard around it, so an exception reaches the host's call;
    // only the posted path is guarded.
    if (std::this_thread::get_id() == mainThread_) {
        fn();
        return;
    }
    // The posted call may run after the host dropped its proxy, so it keeps the adapter alive.
    auto keep = shared_from_this();
    // The callbacks from invoke() hold a bare this, which stays valid only through keep. The
    // adapter must therefore be owned by a shared_ptr, as shared_from_this() requires.
    engine_->post([keep, fn = std::move(fn)] { eng::Engine::guard("video outcome", fn); });
}

void AndroidHandle::showVideo(std::shared_ptr<ListenerAdapter> adapter) {
    // Each request gets its own adapter and proxy, so the outcomes of two videos cannot reach each
    // other's callbacks.
    auto proxy = eng::java::bridge().createProxy(ListenerAdapter::kInterfaceName, std::move(adapter));
    callAd("ShowVideoAD", {eng::java::Value{proxy}});
}

void AndroidHandle::showVideoAD(SucceedCb succeedCb, FailCb failCb) {
    showVideo(std::make_shared<ListenerAdapter>(std::move(succeedCb), std::move(failCb)));
}

void AndroidHandle::showVideoAD(std::shared_ptr<ICallBackListener> listener) {
    showVideo(std::make_shared<ListenerAdapter>(std::move(listener)));
}

void AndroidHandle::callAd(const char* method, const eng::java::Args& args) {
    eng::java::bridge().callStatic(kHandle, method, args);
}

void AndroidHandle::showSplashAd() { callAd("ShowSplashAd"); }
void AndroidHandle::showInterstitialAd() { callAd("ShowInterstitialAd"); }
void AndroidHandle::showFullInterstitialAd() { callAd("ShowFullInterstitialAd"); }
void AndroidHandle::showBannerAd() { callAd("ShowBannerAd"); }
void AndroidHandle::hideBannerAd() { callAd("HideBannerAd"); }
void AndroidHandle::showMrecAd() { callAd("ShowMrecAd"); }
void AndroidHandle::hideMrecAd() { callAd("HideMrecAd"); }

void AndroidHandle::showToast(const std::string& msg) {
    eng::Log::info("ShowToast++++++" + msg);
    callAd("ShowToast", {eng::java::Value{msg}});
}

void AndroidHandle::jumpApp(const std::string& packageName) {
    eng::Log::info("JumpApp++++++" + packageName);
    eng::java::bridge().callStatic(kJumpHandle, "Jump", {eng::java::Value{packageName}});
}
