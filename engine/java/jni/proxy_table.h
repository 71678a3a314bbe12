// The native side of our Java proxies: the handles their Java objects hold, each naming the game
// proxy it calls and the engine whose main thread runs those calls. One per process, like the JVM.
#pragma once

#include <jni.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/java/bridge.h"

namespace eng::java::detail {

class ProxyTable {
public:
    static ProxyTable& get();

    // Binds the native methods of our proxy class to this table; throws eng::Error on failure.
    void registerNatives(JNIEnv* env, jclass nativeProxyClass);

    // A local reference to the Java object standing for `proxy` in `owner`'s calls. When none is
    // alive, `make(handle)` builds one (a local reference) for a new handle. Throws eng::Error.
    // The table keeps the game proxy alive only while its Java object is.
    jobject javaObject(JNIEnv* env, const void* owner, Engine& engine, const std::shared_ptr<Proxy>& proxy,
                       const std::function<jobject(jlong)>& make);

    // Forgets every handle of `owner`; later calls through its Java objects are dropped.
    void releaseOwner(JNIEnv* env, const void* owner);

    // Handles known to the table, for tests.
    size_t size();

    // Calls arriving from Java, on any thread. They never throw.
    void invoke(JNIEnv* env, jlong handle, jstring method, jobjectArray args) noexcept;
    void release(JNIEnv* env, jlong handle) noexcept;

private:
    struct Entry {
        const void* owner;
        Engine* engine;
        std::shared_ptr<Proxy> proxy;
        jweak object;
    };
    // The boxed types a proxy call may carry, with their accessors.
    struct Boxes {
        jclass string = nullptr, boolean = nullptr, character = nullptr, number = nullptr;
        jclass integer = nullptr, shortInt = nullptr, byte = nullptr, longInt = nullptr;
        jmethodID booleanValue = nullptr, charValue = nullptr, intValue = nullptr, longValue = nullptr,
                  doubleValue = nullptr;
    };

    Args fromJavaArgs(JNIEnv* env, const Boxes& boxes, jobjectArray args);

    std::mutex mutex_;
    std::unordered_map<jlong, Entry> entries_;
    std::map<std::pair<const void*, const Proxy*>, jlong> byProxy_;
    jlong next_ = 1;
    Boxes boxes_;
};

}  // namespace eng::java::detail
