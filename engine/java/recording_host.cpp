#include "engine/java/recording_host.h"

namespace eng::java {

Value RecordingHost::callStatic(const std::string& className, const std::string& method, const Args& args) {
    calls_.push_back({className, method, args});
    engine_.journal().notice("java", {{"class", className}, {"method", method}, {"args", toJson(args)}});
    // The host's own effects that a player would notice.
    if (className == "Talking.TalkingHandle" && method == "OnEvent" && !args.empty()) {
        engine_.journal().notice("analytics", {{"event", toJson(args[0])}});
    } else if (className == "Vibrate.Vibrate" && method == "Play" && !args.empty()) {
        engine_.journal().notice("vibrate", {{"ms", toJson(args[0])}});
    } else if (className == "AD.AdHandle" && method == "ShowVideoAD") {
        for (auto& a : args) {
            if (auto* p = std::get_if<std::shared_ptr<Proxy>>(&a); p && *p) pending_.push_back(*p);
        }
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

bool RecordingHost::answerVideo(bool success, int code) {
    if (pending_.empty()) return false;
    auto proxy = pending_.front();
    pending_.pop_front();
    engine_.post([proxy, success, code] {
        if (success) proxy->invoke("SucceedCb");
        else proxy->invoke("FailCb", {Value{static_cast<int32_t>(code)}});
    });
    return true;
}

}  // namespace eng::java
