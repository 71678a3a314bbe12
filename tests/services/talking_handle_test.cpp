// Analytics events reach the host as one string argument.
#include "services/talking_handle.h"

#include "services_fixture.h"

namespace {

using TalkingHandleTest = ServicesTest;

// Reduces the recorded host calls to their string payloads, in call order. The size check only
// records a failure and goes on; at(0) and std::get then throw on a missing or non-string
// argument, which also fails the test.
std::vector<std::string> sentEvents(const eng::java::RecordingHost& host) {
    std::vector<std::string> out;
    for (const auto& c : host.callsTo("Talking.TalkingHandle", "OnEvent")) {
        EXPECT_EQ(c.args.size(), 1u);
        out.push_back(std::get<std::string>(c.args.at(0)));
    }
    return out;
}

TEST_F(TalkingHandleTest, ListsAreJoinedWithDashesAsOneEvent) {
    struct Case {
        std::vector<std::string> parts;
        std::string sent;
    };
    // An empty part keeps its separators, so n parts carry n - 1 dashes: {"a", "", "b"} gives
    // "a--b". An empty list still sends one event.
    const Case cases[] = {
        {{"三消", "进入游戏"}, "三消-进入游戏"},
        {{"敲钉子", "点击次数:12"}, "敲钉子-点击次数:12"},
        {{"挤压球", "Continue", "观看视频完成"}, "挤压球-Continue-观看视频完成"},
        {{"only"}, "only"},
        {{"a", "", "b"}, "a--b"},
        {{"", "a"}, "-a"},
        {{"a", ""}, "a-"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        // Drops the events of earlier rows, since the comparison expects exactly one.
        host().clear();
        TalkingHandle::onEvent(c.parts);
        EXPECT_EQ(sentEvents(host()), std::vector<std::string>{c.sent});
    }
}

TEST_F(TalkingHandleTest, ABracedListAndAPlainStringBothWork) {
    TalkingHandle::onEvent({"三消", "进入游戏"});
    TalkingHandle::onEvent("当前性能评级为:High");
    TalkingHandle::onEvent(std::string("a-b c"));
    EXPECT_EQ(sentEvents(host()), (std::vector<std::string>{"三消-进入游戏", "当前性能评级为:High", "a-b c"}));
}

}  // namespace
