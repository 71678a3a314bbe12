// The app's real Host class on a JVM, through the JNI bridge: what the host layer reports about
// the screen from its own thread reaches the engine's safe area at the next frame.
#include <gtest/gtest.h>

#include "android/app/src/main/cpp/host_screen.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/java/jni/jni_bridge.h"
#include "tests/support/jvm.h"

namespace {

using testsupport::callJava;
using testsupport::onNewNativeThread;
using toyshelf::android::ScreenPlacement;

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new testsupport::JvmEnvironment);

TEST(HostScreenOnTheJvm, TheHostsReportsReachTheSafeAreaOnTheMainThread) {
    ASSERT_NE(testsupport::g_vm, nullptr);
    eng::Engine engine;
    auto owned = std::make_unique<eng::java::JniBridge>(engine, testsupport::g_vm);
    eng::java::JniBridge& bridge = *owned;
    eng::java::installBridge(engine, std::move(owned));
    eng::LogCapture log;
    toyshelf::android::listenForHostScreen(engine, bridge, [] {
        return ScreenPlacement{{1080, 2340}, {0, 0}, {1080, 2340}};
    });

    onNewNativeThread([] {
        callJava("Host", "setSystemInsets", "(IIII)V", 0, 120, 0, 48);
        callJava("Host", "setBannerHeight", "(I)V", 150);
    });
    // Reports wait for the game's own thread.
    EXPECT_EQ(eng::screenInsets(engine).total(), eng::ScreenInsets{});
    engine.step();
    EXPECT_EQ(eng::screenInsets(engine).systemInsets(), (eng::ScreenInsets{.bottom = 48, .top = 120}));
    EXPECT_EQ(eng::screenInsets(engine).bannerHeight(), 150);

    onNewNativeThread([] { callJava("Host", "setBannerHeight", "(I)V", 0); });
    engine.step();
    EXPECT_EQ(eng::screenInsets(engine).bannerHeight(), 0);
    EXPECT_EQ(log.count(""), 0) << log.lines().front().text;

    // Let go of the game's listener before the engine goes.
    onNewNativeThread([] {
        JNIEnv* e = testsupport::jniEnv();
        jclass host = testsupport::appClass(e, "Host");
        e->CallStaticVoidMethod(host, e->GetStaticMethodID(host, "SetScreenListener",
                                                           "(Lcom/toyshelf/host/IScreenListener;)V"), nullptr);
        e->DeleteLocalRef(host);
    });
}

}  // namespace
