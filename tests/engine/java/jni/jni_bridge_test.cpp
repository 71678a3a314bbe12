// The JNI bridge against a real JVM holding test doubles of the host's classes on an app class
// loader, called from native threads.
#include "engine/java/jni/jni_bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <future>
#include <thread>

#include "engine/core/log.h"
#include "engine/java/jni/jni_onload.h"
#include "engine/java/jni/jni_strings.h"
#include "engine/java/jni/proxy_table.h"
#include "engine/java/jni/thread_attacher.h"
#include "tests/support/jvm.h"

namespace eng::java {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using testsupport::callJava;
using testsupport::g_vm;

// GoogleTest takes ownership of the environment and runs its set-up before the first test. The
// pointer exists only so that the registration happens during static initialisation, and nothing
// reads it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new testsupport::JvmEnvironment);

// One call the game made, as a handler saw it.
struct Seen {
    std::string method;
    Args args;
    // Taken inside the handler, so a test can compare it with its own thread id and prove where
    // the callback ran.
    std::thread::id thread;
};

// Gives each test a fresh engine with its own bridge, while the JVM and the Java classes' static
// state are shared by the whole run. The engine owns the bridge, and `bridge` is only a borrowed
// pointer that goes stale once the engine is reset or another bridge is installed.
class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // JVM.
        ASSERT_NE(g_vm, nullptr);
        Log::setConsole(false);
        auto b = std::make_unique<JniBridge>(*engine, g_vm, JniOptions{.hostPackage = TOYSHELF_TEST_HOST_PACKAGE});
        // The raw pointer has to be taken before the move on the next line empties `b`.
        bridge = b.get();
        installBridge(*engine, std::move(b));
        // Calls recorded by an earlier test would otherwise show up in this one's first drain. The
        // reset that follows does the same for the ad class, so index 0 in `succeed` and `fail`
        // means the first video asked for by the current test.
        drain();
        callJava("AD/AdHandle", "reset", "()V");
    }
    void TearDown() override { Log::setConsole(true); }

    JNIEnv* env() { return testsupport::jniEnv(); }
    std::vector<std::string> drain() { return testsupport::drainRecorder(); }

    // A listener proxy that notes each call it gets.
    std::shared_ptr<Proxy> listener(std::vector<Seen>& seen) {
        // The handler keeps a reference to `seen`, so the vector must outlive every call that can
        // still reach this proxy.
        return bridge->createProxy("ICallBackListener",
                                   std::make_shared<FunctionHandler>([&seen](const std::string& m, const Args& a) {
                                       seen.push_back({m, a, std::this_thread::get_id()});
                                   }));
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    JniBridge* bridge = nullptr;
    // Declared after the engine, so it is built before SetUp makes the bridge and also sees what
    // the bridge logs while being set up.
    LogCapture log;
};

TEST_F(JniBridgeTest, NamesHostClassesUnderTheHostPackage) {
    // Dots in the engine's class name become slashes under the package path, the form that JNI
    // lookups take.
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
    // Each row pairs a call with the line the Java double should record. A listener prints as its
    // interface name. 1 << 40 does not fit in 32 bits, so 1099511627776 shows that the long
    // arrives whole. The trailing 3 in the `Take` row is the text's length in Java: one unit for
    // 'a' plus two for the emoji.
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
        // A failed call also returns an empty Value, so this line alone proves little. The
        // recorder check after it shows that the call really arrived.
        EXPECT_EQ(bridge->callStatic(c.cls, c.method, c.args), Value{});
        // ElementsAre demands exactly one entry, so a call delivered twice fails as well.
        EXPECT_THAT(drain(), ElementsAre(c.recorded));
    }
    // Callbacks reach handlers only when a frame runs. Without these frames `seen` would be empty
    // even if the compare, hash and print calls had been forwarded to the game.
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
    // The rows fail at different stages: finding the class, finding the method by name, finding it
    // by argument types, and running it. The exception's message is logged after its class name
    // when it has one.
    const Case cases[] = {
        {"Nope.Missing", "Call", {}, "Failed to call 'Nope.Missing.Call': java.lang.ClassNotFoundException"},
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
        // Drops the previous row's lines, so each row has to produce its own message.
        log.clear();
        // A failure comes back as an empty Value and a log line, not as a C++ exception.
        EXPECT_EQ(bridge->callStatic(c.cls, c.method, c.args), Value{});
        EXPECT_TRUE(log.contains(LogLevel::Error, c.logged)) << (log.lines().empty() ? "" : log.lines()[0].text);
        // Nothing left pending: the next call goes through.
        bridge->callStatic("AD.AdHandle", "ShowBannerAd", {});
        // A Java exception left pending would make further JNI calls on this thread invalid. The
        // single entry also shows that the failed call recorded nothing.
        EXPECT_THAT(drain(), ElementsAre("AD.AdHandle.ShowBannerAd()"));
    }
}

TEST_F(JniBridgeTest, AProxyForAMissingInterfaceIsLoggedAndStillUsable) {
    std::vector<Seen> seen;
    // The generic lambda fits the handler's signature without naming its types. Its body is empty
    // because no Java object exists that could call it.
    auto proxy = bridge->createProxy("INope", std::make_shared<FunctionHandler>([](auto&, auto&) {}));
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(
        log.contains(LogLevel::Error, "Failed to create a proxy for 'INope': java.lang.ClassNotFoundException"));
    // The proxy is a valid C++ object, so passing it on must not crash. The call fails with a log
    // line, and the empty recorder below shows that the Java method was never entered.
    bridge->callStatic("AD.AdHandle", "ShowVideoAD", {proxy});
    EXPECT_TRUE(log.contains(LogLevel::Error, "Failed to call 'AD.AdHandle.ShowVideoAD'"));
    EXPECT_THAT(drain(), IsEmpty());
}

TEST_F(JniBridgeTest, AVideoOutcomeFromAnotherJavaThreadRunsOnTheMainThreadAtTheNextFrame) {
    std::vector<Seen> seen;
    bridge->callStatic("AD.AdHandle", "ShowVideoAD", {listener(seen)});
    // succeed() returns once its Java thread has made the call.
    callJava("AD/AdHandle", "succeed", "(I)V", jint{0});
    // The Java call is already over, yet the handler has not run: the outcome waits in the engine
    // until a frame takes it.
    EXPECT_THAT(seen, IsEmpty());
    engine->step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "SucceedCb");
    EXPECT_THAT(seen[0].args, IsEmpty());
    EXPECT_EQ(seen[0].thread, std::this_thread::get_id());
    // Further frames must not deliver the same outcome again.
    engine->runFrames(3);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(JniBridgeTest, TwoOutstandingVideosGetTheirOwnOutcomes) {
    std::vector<Seen> first, second;
    bridge->callStatic("AD.AdHandle", "ShowVideoAD", {listener(first)});
    bridge->callStatic("AD.AdHandle", "ShowVideoAD", {listener(second)});
    // Answered in the reverse of the order asked: the second video fails with -3 before the first
    // succeeds. A bridge that paired outcomes with listeners by arrival would hand them to the
    // wrong handlers.
    callJava("AD/AdHandle", "fail", "(II)V", jint{1}, jint{-3});
    callJava("AD/AdHandle", "succeed", "(I)V", jint{0});
    engine->step();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].method, "SucceedCb");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].method, "FailCb");
    // Value comparison includes the held type, so this also checks that a Java int arrives as
    // int32_t and not as int64_t.
    EXPECT_THAT(second[0].args, ElementsAre(Value{int32_t{-3}}));
    EXPECT_EQ(second[0].thread, std::this_thread::get_id());
}

TEST_F(JniBridgeTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    bridge->callStatic("AD.AdHandle", "ShowVideoAD",
                       {bridge->createProxy("ICallBackListener", std::make_shared<FunctionHandler>([](auto&, auto&) {
                                                // Thrown while the engine steps on the main thread,
                                                // not in the Java thread that reported the outcome.
                                                throw Error("reward table missing");
                                            }))});
    callJava("AD/AdHandle", "succeed", "(I)V", jint{0});
    // Were the error to escape the step, the test would fail here, before its log check.
    engine->step();
    EXPECT_TRUE(log.contains(LogLevel::Error, "reward table missing"));
    engine->step();
}

TEST_F(JniBridgeTest, DestroyingTheBridgeLetsGoOfHandlersTheHostStillHolds) {
    std::vector<Seen> seen;
    // A weak pointer watches the handler's lifetime without extending it, which a shared one would
    // do.
    std::weak_ptr<ProxyHandler> handler;
    {
        auto h = std::make_shared<FunctionHandler>([&seen](const std::string& m, const Args& a) {
            seen.push_back({m, a, std::this_thread::get_id()});
        });
        handler = h;
        // The C++ proxy is a temporary, gone at the end of this statement, and `h` goes at the end
        // of the block. After that only the bridge's own bookkeeping can keep the handler alive.
        bridge->callStatic("AD.AdHandle", "ShowVideoAD", {bridge->createProxy("ICallBackListener", h)});
    }
    // The host holds the listener, so the game's handler stays alive for it.
    EXPECT_FALSE(handler.expired());
    // Destroys the bridge along with its engine, so `bridge` must not be used from here on.
    engine.reset();
    EXPECT_TRUE(handler.expired());
    // The table is process-wide and outlives the bridge. An entry left behind would keep its
    // handler alive and spoil the size checks of other tests.
    EXPECT_EQ(detail::ProxyTable::get().size(), 0u);
    // A late outcome finds no bridge and is dropped.
    callJava("AD/AdHandle", "succeed", "(I)V", jint{0});
    EXPECT_THAT(seen, IsEmpty());
}

// Without Cleaner: the proxy class's own phantom references must still hand the handle back.
TEST_F(JniBridgeTest, AProxyNobodyHoldsIsReleasedOnceJavaCollectsIt) {
    std::weak_ptr<ProxyHandler> handler;
    {
        auto h = std::make_shared<FunctionHandler>([](auto&, auto&) {});
        handler = h;
        // The returned proxy is dropped at once and never given to the host, so neither side keeps
        // a reference to it.
        bridge->createProxy("ICallBackListener", h);
    }
    // Dropping the C++ side does not empty the table by itself; the entry stays until the Java
    // proxy has been collected.
    ASSERT_EQ(detail::ProxyTable::get().size(), 1u);
    JNIEnv* e = env();
    jclass system = e->FindClass("java/lang/System");
    jmethodID gc = e->GetStaticMethodID(system, "gc", "()V");
    // Collection and the release thread are the JVM's; give them a bounded number of chances.
    for (int i = 0; i < 500 && !handler.expired(); ++i) {
        e->CallStaticVoidMethod(system, gc);
        // Takes and clears any exception, so that the next round's JNI calls start with none
        // pending.
        ASSERT_EQ(takeJavaException(e), "");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Runs a frame each round, in case part of the release waits for the main thread.
        engine->step();
    }
    // No Java method returns here to free local references, so one made on a native thread lives
    // until it is deleted or the thread detaches.
    e->DeleteLocalRef(system);
    EXPECT_TRUE(handler.expired());
    EXPECT_EQ(detail::ProxyTable::get().size(), 0u);
}

TEST_F(JniBridgeTest, AGivenClassLoaderIsUsedInsteadOfTheAppsOne) {
    JNIEnv* e = env();
    // Frees the local references made below when the test ends; nothing deletes them one by one.
    LocalFrame frame(e, 8);
    jclass loaderClass = e->FindClass("java/lang/ClassLoader");
    jobject system = e->CallStaticObjectMethod(
        loaderClass, e->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;"));
    ASSERT_EQ(takeJavaException(e), "");
    // The system loader has none of the app's classes.
    try {
        // The constructor looks up the proxy class through the given loader, so a wrong loader
        // shows at construction and not at the first call.
        JniBridge wrong(*engine, g_vm, JniOptions{.hostPackage = TOYSHELF_TEST_HOST_PACKAGE, .classLoader = system});
        ADD_FAILURE() << "made a bridge without our proxy class";
    } catch (const Error& err) {
        EXPECT_THAT(err.what(), StartsWith("Failed to set up the JNI bridge with"));
        EXPECT_THAT(err.what(), ::testing::HasSubstr("ClassNotFoundException"));
    }

    // Installing replaces the fixture's bridge, and the next line clears the borrowed pointer so
    // that no stale one is left.
    installBridge(*engine, std::make_unique<JniBridge>(*engine, g_vm,
                                                       JniOptions{.hostPackage = TOYSHELF_TEST_HOST_PACKAGE,
                                                                  .classLoader = testsupport::g_appLoader}));
    bridge = nullptr;
    std::vector<Seen> seen;
    // Qualified because inside the fixture plain `bridge` names the member, which is now null.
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
    // The capture has run since before SetUp, so this also shows that the refused bridge reported
    // its failure only by throwing.
    EXPECT_FALSE(log.contains(LogLevel::Error, "Failed"));
}

// The setup itself: were the app's classes on the system class path, the tests below would pass
// without the loader that JNI_OnLoad cached.
TEST(JniOnLoad, CachesTheAppsLoaderThatNativeThreadsCannotReachByFindClass) {
    // On a thread started by native code there is no Java caller whose loader FindClass could use,
    // so it falls back to the system class loader. The test's own thread would not prove that.
    testsupport::onNewNativeThread([] {
        JNIEnv* e = testsupport::jniEnv();
        LocalFrame frame(e, 8);
        for (const char* name : {TOYSHELF_TEST_HOST_PACKAGE_PATH "/AD/AdHandle", TOYSHELF_NATIVE_PROXY_CLASS_PATH}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(e->FindClass(name), nullptr);
            // Reading the exception also clears it, which must happen before the next FindClass in
            // the loop.
            EXPECT_THAT(takeJavaException(e), StartsWith("java.lang.NoClassDefFoundError"));
        }
        LoadedLibrary loaded = loadedLibrary();
        EXPECT_EQ(loaded.vm, g_vm);
        ASSERT_NE(loaded.classLoader, nullptr);
        // Two JNI references to one object may have different values, so comparing the pointers
        // would not do.
        EXPECT_TRUE(e->IsSameObject(loaded.classLoader, testsupport::g_appLoader));
        ASSERT_NE(loaded.nativeProxy, nullptr);
    });
}

// The whole round trip on a thread of the game's own, as a native main loop would run it.
TEST(JniOnLoad, ABridgeOnANewNativeThreadCallsTheAppsClassesAndHearsBackOnIt) {
    testsupport::onNewNativeThread([] {
        // Built outside the inner block, so the engine and bridge are destroyed while the capture
        // still listens, and errors from their teardown count in the final check.
        LogCapture log;
        Log::setConsole(false);
        {
            Engine engine;
            // No options are given, so the host package and class loader come from the bridge's
            // defaults, as they would in the game.
            installBridge(engine, std::make_unique<JniBridge>(engine, g_vm));
            testsupport::drainRecorder();
            callJava("AD/AdHandle", "reset", "()V");
            std::vector<Seen> seen;
            auto proxy = bridge().createProxy(
                "ICallBackListener", std::make_shared<FunctionHandler>([&seen](const std::string& m, const Args& a) {
                    seen.push_back({m, a, std::this_thread::get_id()});
                }));
            bridge().callStatic("AD.AdHandle", "ShowBannerAd", {});
            bridge().callStatic("AD.AdHandle", "ShowVideoAD", {proxy});
            EXPECT_THAT(testsupport::drainRecorder(),
                        ElementsAre("AD.AdHandle.ShowBannerAd()", "AD.AdHandle.ShowVideoAD(ICallBackListener)"));
            callJava("AD/AdHandle", "succeed", "(I)V", jint{0});
            engine.step();
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].method, "SucceedCb");
            // The handler must run on the thread that steps the engine, which here is this new
            // thread and not the one that started the JVM.
            EXPECT_EQ(seen[0].thread, std::this_thread::get_id());
        }
        EXPECT_FALSE(log.contains(LogLevel::Error, "Failed"));
        Log::setConsole(true);
    });
}

TEST_F(JniBridgeTest, ANativeThreadAttachesOnceAndDetachesWhenItEnds) {
    // `called` tells the test that the three calls are done, and `mayEnd` keeps the thread alive
    // until the test has looked at it from outside.
    std::promise<void> called, mayEnd;
    std::thread caller([&] {
        for (int i = 0; i < 3; ++i) bridge->callStatic("Testing.Probe", "NoteThread", {});
        called.set_value();
        mayEnd.get_future().wait();
    });
    called.get_future().wait();
    auto calls = drain();
    ASSERT_EQ(calls.size(), 3u);
    // One Java thread for all three calls, named for what attached it.
    EXPECT_THAT(calls[0], testing::EndsWith(", toyshelf-native)"));
    // Equal entries mean the same Java thread each time. Attaching anew for each call would have
    // made three.
    EXPECT_EQ(calls[1], calls[0]);
    EXPECT_EQ(calls[2], calls[0]);
    // Asked while the caller is blocked on `mayEnd`: the thread must stay attached between calls,
    // not detach after each one.
    callJava("Testing/Probe", "NoteLastThreadAlive", "()V");
    EXPECT_THAT(drain(), ElementsAre("Testing.Probe.LastThreadAlive(true)"));

    mayEnd.set_value();
    // Join returns only after the thread's thread-local destructors have run, so a detach done
    // there is complete before the next query.
    caller.join();
    callJava("Testing/Probe", "NoteLastThreadAlive", "()V");
    EXPECT_THAT(drain(), ElementsAre("Testing.Probe.LastThreadAlive(false)"));
}

TEST(JniStrings, MalformedTextBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // Each byte that cannot be part of a valid sequence gives one U+FFFD, and decoding resumes at
    // the next byte. E4 B8 followed by 'x' gives two replacements and keeps the 'x'; the encoded
    // surrogate ED A0 80 gives three.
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
    // The emoji is the surrogate pair D83D DE00 in UTF-16 and must come out as one four-byte
    // sequence, not as two encoded surrogates.
    EXPECT_EQ(utf16ToUtf8(u"a\u00E9\U0001F600"), "a\xC3\xA9\xF0\x9F\x98\x80");
    // Unpaired surrogates from Java.
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'x', char16_t(0xD83D)}), "x\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDE00), u'y'}), "\xEF\xBF\xBDy");
}

}  // namespace
}  // namespace eng::java
