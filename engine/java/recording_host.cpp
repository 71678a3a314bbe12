/*
 * Stands in for the Java host: each static call is stored and journaled, then looked up in the
 * protocol table for effects to imitate. Banner calls change the screen insets, and rewarded video
 * calls queue their proxies until answerVideo takes the oldest and posts its outcome to the
 * engine.
 */
#include "engine/java/recording_host.h"

#include "engine/core/engine.h"
#include "engine/core/safe_area.h"

namespace eng::java {

Value RecordingHost::callStatic(const std::string& className, const std::string& method, const Args& args) {
    calls_.push_back({className, method, args});
    engine_.journal().notice("java", {{"class", className}, {"method", method}, {"args", toJson(args)}});
    // The host's own effects that a player would notice.
    const HostMethod* m = protocol_.find(className, method);
    // A method the protocol does not know stays recorded but has no effect.
    if (!m) return {};
    if (!m->journalKind.empty() && !args.empty())
        engine_.journal().notice(m->journalKind, {{m->journalKey, toJson(args[0])}});
    // The banner keeps its strip, as the window's host keeps it.
    if (m->effect == HostEffect::ShowBanner || m->effect == HostEffect::HideBanner) {
        const bool shown = m->effect == HostEffect::ShowBanner;
        // Showing derives the height from the screen's width; hiding gives the strip back with 0.
        screenInsets(engine_).setBannerHeight(shown ? bannerHeightFor(engine_.screenSize().x) : 0);
    }
    if (m->effect == HostEffect::RewardedVideo) {
        for (auto& a : args) {
            if (auto* p = std::get_if<std::shared_ptr<Proxy>>(&a); p && *p) pending_.push_back(*p);
        }
        // With Wait, the proxies stay queued until answerVideo is called from outside.
        if (answer_ != VideoAnswer::Wait) answerVideo(answer_ == VideoAnswer::Succeed);
    }
    return {};
}

std::vector<Call> RecordingHost::callsTo(const std::string& className, const std::string& method) const {
    std::vector<Call> out;
    for (auto& c : calls_)
        if (c.className == className && c.method == method) out.push_back(c);
    return out;
}

// Settles one waiting proxy per call, first in first out, and returns false when none waits.
// `code` reaches the game only on failure.
bool RecordingHost::answerVideo(bool success, int code) {
    if (pending_.empty()) return false;
    auto proxy = pending_.front();
    pending_.pop_front();
    std::string method = success ? protocol_.videoSucceeded : protocol_.videoFailed;
    // Posted rather than called, so the code that asked for the video finishes before its handler
    // runs.
    engine_.post([proxy, success, code, method] {
        if (success) proxy->invoke(method);
        else proxy->invoke(method, {Value{static_cast<int32_t>(code)}});
    });
    return true;
}

}  // namespace eng::java
