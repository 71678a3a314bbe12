// A stand-in for the app's host layer in tests and headless runs: every call is recorded and
// reported to the journal, with the lines of their own that its protocol gives some calls;
// rewarded videos wait to be answered (or answer by themselves).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/java/bridge.h"
#include "engine/java/host_protocol.h"

namespace eng::java {

struct Call {
    std::string className;
    std::string method;
    Args args;
};

enum class VideoAnswer { Wait, Succeed, Fail };

class RecordingHost : public Bridge {
public:
    // Without a protocol every call is only recorded.
    explicit RecordingHost(Engine& engine, HostProtocol protocol = {})
        : engine_(engine), protocol_(std::move(protocol)) {}
    Value callStatic(const std::string& className, const std::string& method, const Args& args) override;

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsTo(const std::string& className, const std::string& method) const;
    void clear() { calls_.clear(); }
    const HostProtocol& protocol() const { return protocol_; }

    // How a request for a rewarded video is answered: held until answerVideo (Wait), or at the
    // next frame by itself.
    void setVideoAnswer(VideoAnswer a) { answer_ = a; }
    size_t pendingVideos() const { return pending_.size(); }
    // Answers the oldest waiting video at the start of the next frame, as the host would from its
    // own thread; false when none waits.
    // A failure passes `code` to the listener's failure method.
    bool answerVideo(bool success, int code = -1);

private:
    Engine& engine_;
    HostProtocol protocol_;
    std::vector<Call> calls_;
    std::deque<std::shared_ptr<Proxy>> pending_;
    VideoAnswer answer_ = VideoAnswer::Wait;
};

}  // namespace eng::java
