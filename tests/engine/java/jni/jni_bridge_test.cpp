// The JNI bridge against a real JVM holding test doubles of the host's classes.
#include "engine/java/jni/jni_bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <thread>

#include "engine/core/log.h"
#include "engine/java/jni/jni_strings.h"
#include "engine/java/jni/proxy_table.h"
#include "engine/java/jni/thread_attacher.h"

namespace eng::java {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

JavaVM* g_vm = nullptr;

// A JVM can be created once per process, so every case shares it.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + TOYSHELF_TEST_CLASS_PATH;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_10;
        init.nOptions = 2;
        init.options = options;
        init.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &init), JNI_OK);
    }
    // The JVM stays until the process exits: destroying it waits for every Java thread.
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// One call the game made, as a handler saw it.
struct Seen {
    std::string method;
    Args args;
    std::thread::id thread;
};

class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(g_vm, nullptr);
        Log::setConsole(false);
        auto b = std::make_unique<JniBridge>(*engine, g_vm, JniOptions{.hostPackage = TOYSHELF_TEST_HOST_PACKAGE});
        bridge = b.get();
        installBridge(*engine, std::move(b));
        drain();
        callJava("AD/AdHandle", "reset", "()V");
    }
    void TearDown() override { Log::setConsole(true); }

    JNIEnv* env() {
        JNIEnv* e = nullptr;
        g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
        return e;
    }

    // Calls a static void method of a test double directly, as the host's own code would.
    void callJava(const std::string& cls, const char* method, const char* sig, ...) {
        JNIEnv* e = env();
        LocalFrame frame(e, 8);
        jclass c = e->FindClass((std::string(TOYSHELF_TEST_HOST_PACKAGE_PATH) + "/" + cls).c_str());
        ASSERT_NE(c, nullptr) << cls;
        jmethodID m = e->GetStaticMethodID(c, method, sig);
        ASSERT_NE(m, nullptr) << method;
        va_list ap;
        va_start(ap, sig);
        e->CallStaticVoidMethodV(c, m, ap);
        va_end(ap);
        EXPECT_EQ(takeJavaException(e), "");
    }

    // The calls the test doubles recorded since the last drain.
    std::vector<std::string> drain() {
        JNIEnv* e = env();
        LocalFrame frame(e, 8);
        jclass c = e->FindClass((std::string(TOYSHELF_TEST_HOST_PACKAGE_PATH) + "/Testing/Recorder").c_str());
        jmethodID m = e->GetStaticMethodID(c, "drain", "()[Ljava/lang/String;");
        auto arr = static_cast<jobjectArray>(e->CallStaticObjectMethod(c, m));
        EXPECT_EQ(takeJavaException(e), "");
        std::vector<std::string> out;
        for (jsize i = 0; arr && i < e->GetArrayLength(arr); ++i) {
            auto s = static_cast<jstring>(e->GetObjectArrayElement(arr, i));
            out.push_back(fromJavaString(e, s));
            e->DeleteLocalRef(s);
        }
        return out;
    }

    // A listener proxy that notes each call it gets.
    std::shared_ptr<Proxy> listener(std::vector<Seen>& seen) {
        return bridge->createProxy("ICallBackListener",
                                   std::make_shared<FunctionHandler>([&seen](const std::string& m, const Args& a) {
                                       seen.push_back({m, a, std::this_thread::get_id()});
                                   }));
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    JniBridge* bridge = nullptr;
    LogCapture log;
};

TEST_F(JniBridgeTest, NamesHostClassesUnderTheHostPackage) {
    EXPECT_EQ(bridge->jniClassName("AD.AdHandle"), std::string(TOYSHELF_TEST_HOST_PACKAGE_PATH) + "/AD/AdHandle");
    EXPECT_EQ(bridge->jniClassName("ICallBackListener"),
              std::string(TOYSHELF_TEST_HOST_PACKAGE_PATH) + "/ICallBackListener");
}

TEST_F(JniBridgeTest, EachCallReachesItsClassAndMethodWithItsArguments) {
    std::vector<Seen> seen;
    auto proxy = listener(seen);
    struct Case {
        std::string cls, method;
        Args args;
        std::string recorded;
    };
    const Case cases[] = {
        {"AD.AdHandle", "ShowVideoAD", {proxy}, "AD.AdHandle.ShowVideoAD(ICallBackListener)"},
        {"AD.AdHandle", "ShowSplashAd", {}, "AD.AdHandle.ShowSplashAd()"},
        {"AD.AdHandle", "ShowInterstitialAd", {}, "AD.AdHandle.ShowInterstitialAd()"},
        {"AD.AdHandle", "ShowFullInterstitialAd", {}, "AD.AdHandle.ShowFullInterstitialAd()"},
        {"AD.AdHandle", "ShowBannerAd", {}, "AD.AdHandle.ShowBannerAd()"},
        {"AD.AdHandle", "HideBannerAd", {}, "AD.AdHandle.HideBannerAd()"},
        {"AD.AdHandle", "ShowMrecAd", {}, "AD.AdHandle.ShowMrecAd()"},
        {"AD.AdHandle", "HideMrecAd", {}, "AD.AdHandle.HideMrecAd()"},
        {"AD.AdHandle", "ShowToast", {std::string("已解锁")}, "AD.AdHandle.ShowToast(已解锁)"},
        {"Jump.JumpAppHandle",
         "Jump",
         {std::string("com.example.other")},
         "Jump.JumpAppHandle.Jump(com.example.other)"},
        {"Jump.JumpAppHandle", "Jump", {std::string("")}, "Jump.JumpAppHandle.Jump()"},
        {"Talking.TalkingHandle",
         "OnEvent",
         {std::string("三消-进入游戏")},
         "Talking.TalkingHandle.OnEvent(三消-进入游戏)"},
        {"Vibrate.Vibrate", "Play", {int64_t{50}}, "Vibrate.Vibrate.Play(50)"},
        {"Vibrate.Vibrate", "Play", {int64_t{1} << 40}, "Vibrate.Vibrate.Play(1099511627776)"},
        // Every primitive mapping at once; the emoji is one character outside the BMP (two UTF-16 units).
        {"Testing.Probe",
         "Take",
         {true, int32_t{-7}, int64_t{-9000000000}, 2.5, std::string("a😀")},
         "Testing.Probe.Take(true, -7, -9000000000, 2.5, a😀, 3)"},
        {"Testing.Probe", "TakeNull", {std::monostate{}}, "Testing.Probe.TakeNull(null)"},
        // The host may compare, hash and print a listener; none of that reaches the game.
        {"Testing.Probe", "Inspect", {proxy}, "Testing.Probe.Inspect(true, true, true)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recorded);
        EXPECT_EQ(bridge->callStatic(c.cls, c.method, c.args), Value{});
        EXPECT_THAT(drain(), ElementsAre(c.recorded));
    }
    engine->runFrames(2);
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_FALSE(log.contains(LogLevel::Error, "Failed"));
}

TEST_F(JniBridgeTest, FailedCallsAreLoggedAndLeaveTheBridgeWorking) {
    struct Case {
        std::string cls, method;
        Args args;
        std::string logged;
    };
    const Case cases[] = {
        {"Nope.Missing", "Call", {}, "Failed to call 'Nope.Missing.Call': java.lang.NoClassDefFoundError"},
        {"AD.AdHandle", "Missing", {}, "Failed to call 'AD.AdHandle.Missing': java.lang.NoSuchMethodError"},
        // The host takes a long; an int is another method.
        {"Vibrate.Vibrate",
         "Play",
         {int32_t{50}},
         "Failed to call 'Vibrate.Vibrate.Play': java.lang.NoSuchMethodError"},
        {"Testing.Probe",
         "Throw",
         {std::string("no ads today")},
         "Failed to call 'Testing.Probe.Throw': java.lang.IllegalStateException: no ads today"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        log.clear();
        EXPECT_EQ(bridge->callStatic(c.cls, c.method, c.args), Value{});
        EXPECT_TRUE(log.contains(LogLevel::Error, c.logged)) << (log.lines().empty() ? "" : log.lines()[0].text);
        // Nothing left pending: the next call goes through.
        bridge->callStatic("AD.AdHandle", "ShowBannerAd", {});
        EXPECT_THAT(drain(), ElementsAre("AD.AdHandle.ShowBannerAd()"));
    }
}

TEST_F(JniBridgeTest, AProxyForAMissingInterfaceIsLoggedAndStillUsable) {
    std::vector<Seen> seen;
    auto proxy = bridge->createProxy("INope", std::make_shared<FunctionHandler>([](auto&, auto&) {}));
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Failed to create a proxy for 'INope': java.lang.NoClassDefFoundError"));
    bridge->callStatic("AD.AdHandle", "ShowVideoAD", {proxy});
    EXPECT_TRUE(log.contains(LogLevel::Error, "Failed to call 'AD.AdHandle.ShowVideoAD'"));
    EXPECT_THAT(drain(), IsEmpty());
}

TEST_F(JniBridgeTest, AVideoOutcomeFromAnotherJavaThreadRunsOnTheMainThreadAtTheNextFrame) {
    std::vector<Seen> seen;
    bridge->callStatic("AD.AdHandle", "ShowVideoAD", {listener(seen)});
    // succeed() returns once its Java thread has made the call.
    callJava("AD/AdHandle", "succeed", "(I)V", jint{0});
    EXPECT_THAT(seen, IsEmpty());
    engine->step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "SucceedCb");
    EXPECT_THAT(seen[0].args, IsEmpty());
    EXPECT_EQ(seen[0].thread, std::this_thread::get_id());
    engine->runFrames(3);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(JniBridgeTest, TwoOutstandingVideosGetTheirOwnOutcomes) {
    std::vector<Seen> first, second;
    bridge->callStatic("AD.AdHandle", "ShowVideoAD", {listener(first)});
    bridge->callStatic("AD.AdHandle", "ShowVideoAD", {listener(second)});
    callJava("AD/AdHandle", "fail", "(II)V", jint{1}, jint{-3});
    callJava("AD/AdHandle", "succeed", "(I)V", jint{0});
    engine->step();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].method, "SucceedCb");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].method, "FailCb");
    EXPECT_THAT(second[0].args, ElementsAre(Value{int32_t{-3}}));
    EXPECT_EQ(second[0].thread, std::this_thread::get_id());
}

TEST_F(JniBridgeTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    bridge->callStatic("AD.AdHandle", "ShowVideoAD",
                       {bridge->createProxy("ICallBackListener", std::make_shared<FunctionHandler>([](auto&, auto&) {
                                                throw Error("reward table missing");
                                            }))});
    callJava("AD/AdHandle", "succeed", "(I)V", jint{0});
    engine->step();
    EXPECT_TRUE(log.contains(LogLevel::Error, "reward table missing"));
    engine->step();
}

TEST_F(JniBridgeTest, DestroyingTheBridgeLetsGoOfHandlersTheHostStillHolds) {
    std::vector<Seen> seen;
    std::weak_ptr<ProxyHandler> handler;
    {
        auto h = std::make_shared<FunctionHandler>([&seen](const std::string& m, const Args& a) {
            seen.push_back({m, a, std::this_thread::get_id()});
        });
        handler = h;
        bridge->callStatic("AD.AdHandle", "ShowVideoAD", {bridge->createProxy("ICallBackListener", h)});
    }
    // The host holds the listener, so the game's handler stays alive for it.
    EXPECT_FALSE(handler.expired());
    engine.reset();
    EXPECT_TRUE(handler.expired());
    EXPECT_EQ(detail::ProxyTable::get().size(), 0u);
    // A late outcome finds no bridge and is dropped.
    callJava("AD/AdHandle", "succeed", "(I)V", jint{0});
    EXPECT_THAT(seen, IsEmpty());
}

TEST_F(JniBridgeTest, FindsClassesThroughAGivenClassLoader) {
    JNIEnv* e = env();
    LocalFrame frame(e, 8);
    jclass loaderClass = e->FindClass("java/lang/ClassLoader");
    jobject loader = e->CallStaticObjectMethod(
        loaderClass, e->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;"));
    ASSERT_EQ(takeJavaException(e), "");
    ASSERT_NE(loader, nullptr);
    installBridge(*engine,
                  std::make_unique<JniBridge>(
                      *engine, g_vm, JniOptions{.hostPackage = TOYSHELF_TEST_HOST_PACKAGE, .classLoader = loader}));
    bridge = nullptr;

    std::vector<Seen> seen;
    auto proxy = java::bridge().createProxy(
        "ICallBackListener", std::make_shared<FunctionHandler>([&seen](const std::string& m, const Args& a) {
            seen.push_back({m, a, std::this_thread::get_id()});
        }));
    java::bridge().callStatic("AD.AdHandle", "ShowVideoAD", {proxy});
    EXPECT_THAT(drain(), ElementsAre("AD.AdHandle.ShowVideoAD(ICallBackListener)"));
    callJava("AD/AdHandle", "fail", "(II)V", jint{0}, jint{2});
    engine->step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "FailCb");
    EXPECT_FALSE(log.contains(LogLevel::Error, "Failed"));
}

TEST(JniStrings, MalformedTextBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"a\xC3\xA9\xE4\xB8\x89", u"a\u00E9\u4E09"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xC3", u"\uFFFD"},                      // cut short at the end
        {"\xE4\xB8x", u"\uFFFD\uFFFDx"},          // cut short before an ASCII byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xFF", u"\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
    }
    EXPECT_EQ(utf16ToUtf8(u"a\u00E9\U0001F600"), "a\xC3\xA9\xF0\x9F\x98\x80");
    // Unpaired surrogates from Java.
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'x', char16_t(0xD83D)}), "x\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDE00), u'y'}), "\xEF\xBF\xBDy");
}

}  // namespace
}  // namespace eng::java
