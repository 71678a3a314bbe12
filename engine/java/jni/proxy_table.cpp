// Handle table of the Java proxies and the native methods their Java class calls.
#include "engine/java/jni/proxy_table.h"

#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/java/jni/jni_strings.h"
#include "engine/java/jni/thread_attacher.h"

namespace eng::java::detail {

namespace {
// Nothing may unwind into the JVM, and a Java exception left pending would surface in the
// host's own code.
void JNICALL nativeInvoke(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray args) {
    ProxyTable::get().invoke(env, handle, method, args);
    env->ExceptionClear();
}

void JNICALL nativeRelease(JNIEnv* env, jclass, jlong handle) {
    ProxyTable::get().release(env, handle);
    env->ExceptionClear();
}

jclass globalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    throwIfJavaException(env);
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) throw Error(std::string("Failed to keep Java class '") + name + "'");
    return global;
}

jmethodID method(JNIEnv* env, jclass cls, const char* name, const char* sig) {
    jmethodID id = env->GetMethodID(cls, name, sig);
    throwIfJavaException(env);
    return id;
}
}  // namespace

ProxyTable& ProxyTable::get() {
    // Never destroyed: Java threads may still call in while the process exits.
    static auto* table = new ProxyTable;
    return *table;
}

void ProxyTable::registerNatives(JNIEnv* env, jclass nativeProxyClass) {
    std::lock_guard lock(mutex_);
    if (!boxes_.string) {
        Boxes b;
        b.string = globalClass(env, "java/lang/String");
        b.boolean = globalClass(env, "java/lang/Boolean");
        b.character = globalClass(env, "java/lang/Character");
        b.number = globalClass(env, "java/lang/Number");
        b.integer = globalClass(env, "java/lang/Integer");
        b.shortInt = globalClass(env, "java/lang/Short");
        b.byte = globalClass(env, "java/lang/Byte");
        b.longInt = globalClass(env, "java/lang/Long");
        b.booleanValue = method(env, b.boolean, "booleanValue", "()Z");
        b.charValue = method(env, b.character, "charValue", "()C");
        b.intValue = method(env, b.number, "intValue", "()I");
        b.longValue = method(env, b.number, "longValue", "()J");
        b.doubleValue = method(env, b.number, "doubleValue", "()D");
        boxes_ = b;
    }
    // The JDK's JNINativeMethod has char* fields, Android's const char*.
    JNINativeMethod methods[] = {
        {const_cast<char*>("invokeNative"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
         reinterpret_cast<void*>(&nativeInvoke)},
        {const_cast<char*>("release"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&nativeRelease)},
    };
    if (env->RegisterNatives(nativeProxyClass, methods, 2) != JNI_OK) {
        std::string reason = takeJavaException(env);
        throw Error("Failed to register the proxy's native methods: " + (reason.empty() ? "RegisterNatives" : reason));
    }
}

jobject ProxyTable::javaObject(JNIEnv* env, const void* owner, Engine& engine, const std::shared_ptr<Proxy>& proxy,
                               const std::function<jobject(jlong)>& make) {
    std::lock_guard lock(mutex_);
    auto key = std::pair{owner, static_cast<const Proxy*>(proxy.get())};
    if (auto it = byProxy_.find(key); it != byProxy_.end()) {
        if (jobject live = env->NewLocalRef(entries_.at(it->second).object)) return live;
        // Collected, but its release has not run yet; that handle is left for it.
    }
    jlong handle = next_++;
    jobject object = make(handle);
    jweak weak = env->NewWeakGlobalRef(object);
    if (!weak) {
        throwIfJavaException(env);
        throw Error("Failed to keep a weak reference to a Java proxy");
    }
    entries_[handle] = Entry{owner, &engine, proxy, weak};
    byProxy_[key] = handle;
    return object;
}

void ProxyTable::releaseOwner(JNIEnv* env, const void* owner) {
    // Handlers are game code; they are destroyed after the lock is let go.
    std::vector<std::shared_ptr<Proxy>> doomed;
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner != owner) {
            ++it;
            continue;
        }
        if (env) env->DeleteWeakGlobalRef(it->second.object);
        doomed.push_back(std::move(it->second.proxy));
        byProxy_.erase({owner, doomed.back().get()});
        it = entries_.erase(it);
    }
}

size_t ProxyTable::size() {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

Args ProxyTable::fromJavaArgs(JNIEnv* env, const Boxes& b, jobjectArray array) {
    Args args;
    if (!array) return args;
    jsize n = env->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        LocalFrame frame(env, 4);
        jobject o = env->GetObjectArrayElement(array, i);
        throwIfJavaException(env);
        if (!o)
            args.emplace_back(std::monostate{});
        else if (env->IsInstanceOf(o, b.string))
            args.emplace_back(fromJavaString(env, static_cast<jstring>(o)));
        else if (env->IsInstanceOf(o, b.boolean))
            args.emplace_back(env->CallBooleanMethod(o, b.booleanValue) == JNI_TRUE);
        else if (env->IsInstanceOf(o, b.integer) || env->IsInstanceOf(o, b.shortInt) || env->IsInstanceOf(o, b.byte))
            args.emplace_back(static_cast<int32_t>(env->CallIntMethod(o, b.intValue)));
        else if (env->IsInstanceOf(o, b.longInt))
            args.emplace_back(static_cast<int64_t>(env->CallLongMethod(o, b.longValue)));
        else if (env->IsInstanceOf(o, b.number))
            args.emplace_back(static_cast<double>(env->CallDoubleMethod(o, b.doubleValue)));
        else if (env->IsInstanceOf(o, b.character))
            args.emplace_back(
                utf16ToUtf8(std::u16string(1, static_cast<char16_t>(env->CallCharMethod(o, b.charValue)))));
        // Other objects have no game-side value.
        else
            args.emplace_back(std::monostate{});
        throwIfJavaException(env);
    }
    return args;
}

void ProxyTable::invoke(JNIEnv* env, jlong handle, jstring jmethod, jobjectArray jargs) noexcept {
    try {
        Boxes boxes;
        {
            std::lock_guard lock(mutex_);
            if (!entries_.count(handle)) return;  // its bridge is gone: nobody to tell
            boxes = boxes_;
        }
        std::string method, error;
        Args args;
        try {
            method = fromJavaString(env, jmethod);
            args = fromJavaArgs(env, boxes, jargs);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Posting under the lock: a bridge is released (under it too) before its engine goes.
        std::lock_guard lock(mutex_);
        auto it = entries_.find(handle);
        if (it == entries_.end()) return;
        auto proxy = it->second.proxy;
        if (!error.empty()) {
            it->second.engine->post([proxy, method, error] {
                Log::error("Failed to pass the host's call '" + proxy->interfaceName() + "." + method +
                           "' to the game: " + error);
            });
            return;
        }
        // Always the next frame, even from the main thread: code after a request runs before its outcome.
        it->second.engine->post(
            [proxy, method = std::move(method), args = std::move(args)] { proxy->invoke(method, args); });
    } catch (...) {
        // Out of memory while queueing; the call is lost rather than the JVM.
    }
}

void ProxyTable::release(JNIEnv* env, jlong handle) noexcept {
    try {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(handle);
        if (it == entries_.end()) return;
        Entry entry = std::move(it->second);
        entries_.erase(it);
        env->DeleteWeakGlobalRef(entry.object);
        auto key = std::pair{entry.owner, static_cast<const Proxy*>(entry.proxy.get())};
        if (auto b = byProxy_.find(key); b != byProxy_.end() && b->second == handle) byProxy_.erase(b);
        // The handler is game code: let it go on the main thread, not the JVM's cleaner thread.
        entry.engine->post([proxy = std::move(entry.proxy)] {});
    } catch (...) {
    }
}

}  // namespace eng::java::detail
