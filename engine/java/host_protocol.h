// What the stand-in hosts (the recording host and the desktop host) know of the app's host
// classes: which calls a player would notice, and how a rewarded video's listener is answered.
// The game declares it; the engine knows no host class by name.
#pragma once

#include <string>
#include <vector>

namespace eng::java {

// The stand-in hosts' banner: this many units of a phone 360 units wide, at the bottom edge. Both
// reserve it alike, so a scripted tap lands in the same place in the window and headless.
inline constexpr float kBannerUnits = 50;
inline float bannerHeightFor(float screenWidth) { return kBannerUnits * (screenWidth > 1 ? screenWidth : 1) / 360.0f; }

// What a host call does on the stand-in hosts, besides being recorded.
enum class HostEffect {
    None,
    // Journals the first argument (see HostMethod::journalKind); the desktop host also logs
    // analytics events and appends them to its file.
    Analytics,
    // The first argument is a duration in milliseconds; the desktop host shakes the picture.
    Vibrate,
    // Every proxy argument waits for the video's outcome.
    RewardedVideo,
    SplashAd,
    InterstitialAd,
    FullInterstitialAd,
    ShowBanner,
    HideBanner,
    ShowMrec,
    HideMrec,
    // The first argument is shown as a toast.
    Toast,
    // The first argument names the app to open.
    AppJump,
};

struct HostMethod {
    std::string className;  // relative to the host package, as in Bridge::callStatic
    std::string method;
    HostEffect effect = HostEffect::None;
    // When set, a journal line of this kind with the first argument under `journalKey`.
    std::string journalKind;
    std::string journalKey;
};

struct HostProtocol {
    std::vector<HostMethod> methods;
    // The listener methods a rewarded video's outcome calls; the failure passes an int code.
    std::string videoSucceeded;
    std::string videoFailed;

    // The entry for a call, or null when the call does nothing a player would notice.
    const HostMethod* find(const std::string& className, const std::string& method) const;
};

}  // namespace eng::java
