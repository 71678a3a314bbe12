#include "services/host_protocol.h"

#include "services/android_handle.h"
#include "services/talking_handle.h"
#include "services/vibrate.h"

namespace services {

using eng::java::HostEffect;

const eng::java::HostProtocol& hostProtocol() {
    static const eng::java::HostProtocol protocol{
        .methods =
            {
                {TalkingHandle::handle, "OnEvent", HostEffect::Analytics, "analytics", "event"},
                {Vibrate::handle, "Play", HostEffect::Vibrate, "vibrate", "ms"},
                {AndroidHandle::handle, "ShowVideoAD", HostEffect::RewardedVideo},
                {AndroidHandle::handle, "ShowSplashAd", HostEffect::SplashAd},
                {AndroidHandle::handle, "ShowInterstitialAd", HostEffect::InterstitialAd},
                {AndroidHandle::handle, "ShowFullInterstitialAd", HostEffect::FullInterstitialAd},
                {AndroidHandle::handle, "ShowBannerAd", HostEffect::ShowBanner},
                {AndroidHandle::handle, "HideBannerAd", HostEffect::HideBanner},
                {AndroidHandle::handle, "ShowMrecAd", HostEffect::ShowMrec},
                {AndroidHandle::handle, "HideMrecAd", HostEffect::HideMrec},
                {AndroidHandle::handle, "ShowToast", HostEffect::Toast},
                {AndroidHandle::jumpHandle, "Jump", HostEffect::AppJump},
            },
        .videoSucceeded = ListenerAdapter::succeedMethod,
        .videoFailed = ListenerAdapter::failMethod,
    };
    return protocol;
}

}  // namespace services
