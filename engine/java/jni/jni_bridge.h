// The Java bridge over JNI: static calls on the host's classes, and proxies the host calls back
// through, answered on the engine's main thread.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "engine/java/bridge.h"

namespace eng::java {

struct JniOptions {
    // Java package of the host's classes; empty for the build's TOYSHELF_HOST_JAVA_PACKAGE.
    std::string hostPackage;
    // The class loader that sees the host's classes and ours; null for the app's loader cached
    // when the JVM loaded this library (see jni_onload.h), or, when it was not loaded by a JVM,
    // FindClass, which on a thread attached from native code sees only the system class path.
    // The bridge keeps its own global reference.
    jobject classLoader = nullptr;
};

class JniBridge : public Bridge {
public:
    // Registers our proxy class's natives. Throws eng::Error when that class cannot be found.
    // Proxy calls are queued to `engine`, which must outlive the bridge (installBridge does that).
    JniBridge(Engine& engine, JavaVM* vm, JniOptions options = {});
    ~JniBridge() override;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    // Calls the static void method whose signature follows from the argument types (string,
    // int64 J, int32 I, bool Z, double D, proxy: its interface, empty: Object). Java exceptions
    // and missing classes or methods are logged as errors; the game never sees them.
    Value callStatic(const std::string& className, const std::string& method, const Args& args) override;
    // A proxy whose Java object implements the host interface `interfaceName`.
    std::shared_ptr<Proxy> createProxy(const std::string& interfaceName,
                                       std::shared_ptr<ProxyHandler> handler) override;

    // "AD.AdHandle" as a JNI class name: "<host package path>/AD/AdHandle".
    std::string jniClassName(const std::string& className) const;
    static std::string defaultHostPackage();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::java
