// A host protocol with made-up class and method names, for the engine's own tests of the
// recording and desktop hosts: the engine must work with whatever names the game declares.
#pragma once

#include "engine/java/host_protocol.h"

inline eng::java::HostProtocol testHostProtocol() {
    using eng::java::HostEffect;
    return {
        .methods =
            {
                {"Stats.Stats", "OnEvent", HostEffect::Analytics, "analytics", "event"},
                {"Buzz.Buzz", "Play", HostEffect::Vibrate, "vibrate", "ms"},
                {"Ads.Ads", "ShowVideoAD", HostEffect::RewardedVideo},
                {"Ads.Ads", "ShowSplashAd", HostEffect::SplashAd},
                {"Ads.Ads", "ShowInterstitialAd", HostEffect::InterstitialAd},
                {"Ads.Ads", "ShowFullInterstitialAd", HostEffect::FullInterstitialAd},
                {"Ads.Ads", "ShowBannerAd", HostEffect::ShowBanner},
                {"Ads.Ads", "HideBannerAd", HostEffect::HideBanner},
                {"Ads.Ads", "ShowMrecAd", HostEffect::ShowMrec},
                {"Ads.Ads", "HideMrecAd", HostEffect::HideMrec},
                {"Ads.Ads", "ShowToast", HostEffect::Toast},
                {"Apps.Apps", "Jump", HostEffect::AppJump},
            },
        .videoSucceeded = "Rewarded",
        .videoFailed = "Refused",
    };
}
