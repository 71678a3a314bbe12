// Advertising, toasts and app jumps through the app's host layer, with rewarded-video outcomes
// handed back to the game on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/java/bridge.h"

// The video was watched to the end: grant the reward.
using SucceedCb = std::function<void()>;
// The video failed or was not completed; `code` comes from the host layer.
using FailCb = std::function<void(int code)>;

// A listener for one video request.
class ICallBackListener {
public:
    virtual ~ICallBackListener() = default;
    virtual void SucceedCb() = 0;
    virtual void FailCb(int code) = 0;
};

// A listener made of the two callbacks of a request. Both are required.
class CallBackListener : public ICallBackListener {
public:
    CallBackListener(::SucceedCb succeedCb, ::FailCb failCb)
        : succeedCb(std::move(succeedCb)), failCb(std::move(failCb)) {}
    void SucceedCb() override { succeedCb(); }
    void FailCb(int code) override { failCb(code); }

private:
    ::SucceedCb succeedCb;
    ::FailCb failCb;
};

// The game's side of the host interface "ICallBackListener": the host calls "SucceedCb" or
// "FailCb" by name; each outcome is logged and forwarded to `listener` on the main thread (at once
// when the host reports there, otherwise at the start of the next frame).
class ListenerAdapter : public eng::java::ProxyHandler, public std::enable_shared_from_this<ListenerAdapter> {
public:
    static constexpr const char* kInterfaceName = "ICallBackListener";
    // The interface's methods, as the host calls them.
    static constexpr const char* kSucceedMethod = "SucceedCb";
    static constexpr const char* kFailMethod = "FailCb";

    // Must be made on the main thread of the running engine.
    explicit ListenerAdapter(std::shared_ptr<ICallBackListener> listener);
    ListenerAdapter(::SucceedCb succeedCb, ::FailCb failCb);

    void SucceedCb();
    void FailCb(int code);

    void invoke(const std::string& method, const eng::java::Args& args) override;

private:
    void onMainThread(std::function<void()> fn);

    const std::shared_ptr<ICallBackListener> listener;
    eng::Engine* engine_;
    std::thread::id mainThread_;
};

// Static calls on the host classes "AD.AdHandle" and "Jump.JumpAppHandle". Every call returns at
// once; only rewarded videos report back, later, through their callbacks.
class AndroidHandle {
public:
    static constexpr const char* kHandle = "AD.AdHandle";
    static constexpr const char* kJumpHandle = "Jump.JumpAppHandle";

    // Rewarded video; code after this call runs before either callback.
    static void showVideoAD(SucceedCb succeedCb, FailCb failCb);
    static void showVideoAD(std::shared_ptr<ICallBackListener> listener);

    static void showSplashAd();
    static void showInterstitialAd();
    static void showFullInterstitialAd();
    static void showBannerAd();
    static void hideBannerAd();
    static void showMrecAd();
    static void hideMrecAd();
    // Logs "ShowToast++++++<msg>", then asks the host to show `msg`.
    static void showToast(const std::string& msg);
    // Logs "JumpApp++++++<packageName>", then asks the host to open that app.
    static void jumpApp(const std::string& packageName);

private:
    static void showVideo(std::shared_ptr<ListenerAdapter> adapter);
    static void callAd(const char* method, const eng::java::Args& args = {});
};
