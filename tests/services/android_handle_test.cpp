// Ad, toast and app-jump calls to the host, and rewarded-video outcomes back on the main thread.
#include "services/android_handle.h"

#include <thread>

#include "engine/java/recording_host.h"
#include "services_fixture.h"

using eng::java::Args;
using eng::java::Call;
using eng::java::Proxy;
using eng::java::Value;
using Json = nlohmann::ordered_json;

namespace {

// The tests call the service's static functions against a recording host and inspect what reached
// it. A video request leaves a proxy with the host, and the outcome returns through that proxy's
// SucceedCb or FailCb, either by way of host().answerVideo or by invoking the proxy directly.
// Outcomes sent through answerVideo or from another thread wait in the engine until step() runs,
// while a proxy invoked on the main thread calls back at once.
class AndroidHandleTest : public ServicesTest {
protected:
    // The proxy handed to the host by the n-th video request.
    std::shared_ptr<Proxy> videoProxy(size_t n) {
        // n counts from zero in request order, over the calls recorded since the last
        // host().clear(), so the proxy has to be fetched before clearing.
        auto calls = host().callsTo("AD.AdHandle", "ShowVideoAD");
        EXPECT_GT(calls.size(), n);
        EXPECT_EQ(calls[n].args.size(), 1u);
        return std::get<std::shared_ptr<Proxy>>(calls[n].args.at(0));
    }
};

TEST_F(AndroidHandleTest, EachOperationIsOneStaticHostCallWithItsArguments) {
    // op is a std::function so that plain static functions and lambdas carrying an argument fit in
    // one table.
    struct Case {
        std::function<void()> op;
        const char* className;
        const char* method;
        Json args;
        const char* logLine;  // null: nothing logged
    };
    const Case cases[] = {
        {AndroidHandle::showSplashAd, "AD.AdHandle", "ShowSplashAd", Json::array(), nullptr},
        {AndroidHandle::showInterstitialAd, "AD.AdHandle", "ShowInterstitialAd", Json::array(), nullptr},
        {AndroidHandle::showFullInterstitialAd, "AD.AdHandle", "ShowFullInterstitialAd", Json::array(), nullptr},
        {AndroidHandle::showBannerAd, "AD.AdHandle", "ShowBannerAd", Json::array(), nullptr},
        {AndroidHandle::hideBannerAd, "AD.AdHandle", "HideBannerAd", Json::array(), nullptr},
        {AndroidHandle::showMrecAd, "AD.AdHandle", "ShowMrecAd", Json::array(), nullptr},
        {AndroidHandle::hideMrecAd, "AD.AdHandle", "HideMrecAd", Json::array(), nullptr},
        {[] { AndroidHandle::showToast("已解锁 !"); }, "AD.AdHandle", "ShowToast", Json::array({"已解锁 !"}),
         "ShowToast++++++已解锁 !"},
        // Any string reaches the host unchanged, spaces and all.
        {[] { AndroidHandle::jumpApp(" com.example.other/App?x=1 "); }, "Jump.JumpAppHandle", "Jump",
         Json::array({" com.example.other/App?x=1 "}), "JumpApp++++++ com.example.other/App?x=1 "},
        {[] { AndroidHandle::jumpApp(""); }, "Jump.JumpAppHandle", "Jump", Json::array({""}), "JumpApp++++++"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // Dropping the previous case's call lets the size check below demand exactly one and makes
        // calls()[0] belong to this case.
        host().clear();
        eng::LogCapture log;
        c.op();
        // This must be an ASSERT because the next line indexes the first call.
        ASSERT_EQ(host().calls().size(), 1u);
        const Call& call = host().calls()[0];
        EXPECT_EQ(call.className, c.className);
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(eng::java::toJson(call.args), c.args);
        if (c.logLine) {
            EXPECT_EQ(exactLines(log, eng::LogLevel::Info, c.logLine), 1);
        } else {
            // Operations without a log line have to be silent at every level, not just lack one
            // particular text.
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

TEST_F(AndroidHandleTest, VideoSuccessReachesTheCallerAtTheNextFrameAfterItsOwnCode) {
    std::vector<std::string> order;
    AndroidHandle::showVideoAD([&] { order.push_back("succeed"); },
                               [&](int code) { order.push_back("fail " + std::to_string(code)); });
    // Pushed right after the request returns, this entry shows that the request itself ran neither
    // callback.
    order.push_back("after the call");
    auto calls = host().callsTo("AD.AdHandle", "ShowVideoAD");
    ASSERT_EQ(calls.size(), 1u);
    // A proxy has no JSON value of its own, so toJson shows it by the name of the interface it
    // implements.
    EXPECT_EQ(eng::java::toJson(calls[0].args), Json::parse(R"([{"proxy":"ICallBackListener"}])"));

    eng::LogCapture log;
    host().answerVideo(true);
    // The host has answered by now, yet the order is unchanged: the outcome is held until the next
    // step.
    EXPECT_EQ(order, (std::vector<std::string>{"after the call"}));
    engine().step();
    EXPECT_EQ(order, (std::vector<std::string>{"after the call", "succeed"}));
    EXPECT_EQ(exactLines(log, eng::LogLevel::Info, "视频播放完成，发放奖励"), 1);
    EXPECT_FALSE(log.contains("视频播放失败，不发放奖励"));
}

TEST_F(AndroidHandleTest, VideoFailurePassesTheHostsCode) {
    int succeeded = 0;
    std::vector<int> codes;
    AndroidHandle::showVideoAD([&] { ++succeeded; }, [&](int code) { codes.push_back(code); });
    eng::LogCapture log;
    host().answerVideo(false, 3);
    engine().step();
    // Exactly one of the two callbacks may run, and the code 3 must arrive unaltered.
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(codes, std::vector<int>{3});
    EXPECT_EQ(exactLines(log, eng::LogLevel::Info, "视频播放失败，不发放奖励"), 1);
    EXPECT_FALSE(log.contains("视频播放完成，发放奖励"));
}

TEST_F(AndroidHandleTest, TwoOutstandingVideosEachGetTheirOwnOutcome) {
    std::vector<std::string> outcomes;
    // who is captured by value because the parameter is gone once request returns, long before an
    // outcome arrives.
    auto request = [&](std::string who) {
        AndroidHandle::showVideoAD(
            [&outcomes, who] { outcomes.push_back(who + " succeed"); },
            [&outcomes, who](int code) { outcomes.push_back(who + " fail " + std::to_string(code)); });
    };
    request("first");
    request("second");
    ASSERT_EQ(host().pendingVideos(), 2u);

    // The host may answer them in either order; here the later one first.
    videoProxy(1)->invoke("FailCb", {Value{int32_t{5}}});
    videoProxy(0)->invoke("SucceedCb");
    // No step is needed here, since invoking a proxy on the main thread runs its callback
    // immediately. Each proxy keeps its own pair of callbacks, so answering in reverse order does
    // not mix them up.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"second fail 5", "first succeed"}));
}

TEST_F(AndroidHandleTest, AListenerObjectGetsTheOutcome) {
    struct Listener : ICallBackListener {
        std::vector<std::string> got;
        void SucceedCb() override { got.push_back("succeed"); }
        void FailCb(int code) override { got.push_back("fail " + std::to_string(code)); }
    };
    auto listener = std::make_shared<Listener>();
    AndroidHandle::showVideoAD(listener);
    // The same listener serves two requests, so it collects both outcomes, and one step delivers
    // them in the order they were answered.
    AndroidHandle::showVideoAD(listener);
    host().answerVideo(true);
    host().answerVideo(false, -1);
    engine().step();
    EXPECT_EQ(listener->got, (std::vector<std::string>{"succeed", "fail -1"}));
}

TEST_F(AndroidHandleTest, AnOutcomeFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<int> codes;
    AndroidHandle::showVideoAD([&] { ranOn.push_back(std::this_thread::get_id()); },
                               [&](int code) {
                                   ranOn.push_back(std::this_thread::get_id());
                                   codes.push_back(code);
                               });
    auto proxy = videoProxy(0);
    host().clear();  // the host lets go of its proxy; the pending outcome must still arrive

    // The thread's lambda takes over the test's last reference to the proxy. After the join only
    // the queued outcome can keep the callbacks alive. The code is sent as a 64-bit integer and
    // must still reach the int parameter as 9.
    std::thread hostThread([p = std::move(proxy)] { p->invoke("FailCb", {Value{int64_t{9}}}); });
    hostThread.join();
    // The join guarantees that invoke has finished, so an empty list means the outcome was
    // deferred and not merely late.
    EXPECT_TRUE(ranOn.empty());

    eng::LogCapture log;
    engine().step();
    EXPECT_EQ(ranOn, std::vector<std::thread::id>{mainThread});
    EXPECT_EQ(codes, std::vector<int>{9});
    EXPECT_EQ(exactLines(log, eng::LogLevel::Info, "视频播放失败，不发放奖励"), 1);
}

TEST_F(AndroidHandleTest, AThrowingOrMissingCallbackIsLoggedAndTheFrameGoesOn) {
    AndroidHandle::showVideoAD([] { throw eng::Error("grant failed"); }, [](int) {});
    AndroidHandle::showVideoAD([] {}, nullptr);
    // This answers the first request from a foreign thread without removing it from the host's
    // pending videos, so answerVideo below answers it a second time.
    std::thread hostThread([p = videoProxy(0)] { p->invoke("SucceedCb"); });
    hostThread.join();
    host().answerVideo(true);   // first request, answered from the main thread of the host
    host().answerVideo(false);  // second one has no failure callback
    // Capture starts after the answers because the callbacks, and therefore their errors, only run
    // inside step.
    eng::LogCapture log;
    EXPECT_NO_THROW(engine().step());
    int errors = 0;
    for (const auto& l : log.lines()) errors += l.level == eng::LogLevel::Error;
    // The throwing success callback runs twice and the missing failure callback is hit once, which
    // makes three errors. Reaching three also shows that one failure does not stop the outcomes
    // queued behind it.
    EXPECT_EQ(errors, 3);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "grant failed"));
}

}  // namespace
