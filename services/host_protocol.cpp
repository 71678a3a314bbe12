#include "services/host_protocol.h"

#include "services/android_handle.h"
#include "services/talking_handle.h"
#include "services/vibrate.h"

namespace services {

using eng::java::HostEffect;

const eng::java::HostProtocol& hostProtocol() {
    // Built on the first call and kept for the rest of the run, so callers may hold the returned
    // reference.
    static const eng::java::HostProtocol protocol{
        .methods =
            {
                {TalkingHandle::kHandle, "OnEvent", HostEffect::Analytics, "analytics", "event"},
                {Vibrate::kHandle, "Play", HostEffect::Vibrate, "vibrate", "ms"},
                {AndroidHandle::kHandle, "ShowVideoAD", HostEffect::RewardedVideo},
                {AndroidHandle::kHandle, "ShowSplashAd", HostEffect::SplashAd},
                {AndroidHandle::kHandle, "ShowInterstitialAd", HostEffect::InterstitialAd},
                {AndroidHandle::kHandle, "ShowFullInterstitialAd", HostEffect::FullInterstitialAd},
                {AndroidHandle::kHandle, "ShowBannerAd", HostEffect::ShowBanner},
                {AndroidHandle::kHandle, "HideBannerAd", HostEffect::HideBanner},
                {AndroidHandle::kHandle, "ShowMrecAd", HostEffect::ShowMrec},
                {AndroidHandle::kHandle, "HideMrecAd", HostEffect::HideMrec},
                {AndroidHandle::kHandle, "ShowToast", HostEffect::Toast},
                {AndroidHandle::kJumpHandle, "Jump", HostEffect::AppJump},
            },
        .videoSucceeded = ListenerAdapter::kSucceedMethod,
        .videoFailed = ListenerAdapter::kFailMethod,
    };
    return protocol;
}

}  // namespace services
