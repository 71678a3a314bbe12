// JNI backend of the Java bridge.
#include "engine/java/jni/jni_bridge.h"

#include <jni.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/java/jni/jni_onload.h"
#include "engine/java/jni/jni_strings.h"
#include "engine/java/jni/proxy_table.h"
#include "engine/java/jni/thread_attacher.h"

namespace eng::java {

namespace {
// JNI names packages with slashes: "Ads.Banner" becomes "Ads/Banner".
std::string slashed(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}
// The way back, needed because ClassLoader.loadClass takes names with dots while FindClass wants
// slashes.
std::string dotted(std::string name) {
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}
}  // namespace

// Holds what must outlast a single call: global references, which the bridge's destructor
// releases, and method ids, which stay valid while their class is loaded. The global class
// references see to that.
struct JniBridge::Impl {
    Engine& engine;
    JavaVM* vm;
    std::string packagePath;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    jclass nativeProxy = nullptr;
    jmethodID createProxy = nullptr;
    // Host classes by JNI name and their static methods by "name(sig)", kept for the bridge's life.
    struct HostClass {
        jclass cls;
        std::unordered_map<std::string, jmethodID> methods;
    };
    std::unordered_map<std::string, HostClass> classes;

    Impl(Engine& e, JavaVM* v) : engine(e), vm(v) {}

    // A local reference to the class, through the app's loader when there is one.
    jclass findClass(JNIEnv* env, const std::string& jniName) {
        jclass cls = nullptr;
        // On a thread attached from native code FindClass searches with the system loader, which
        // does not know the app's own classes; hence the app's loader comes first.
        if (loader) {
            jstring name = newJavaString(env, dotted(jniName));
            cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
            env->DeleteLocalRef(name);
        } else {
            cls = env->FindClass(jniName.c_str());
        }
        // A failed load leaves a Java exception pending, which says more than the null, so it is
        // checked first. Deleting the name before this is allowed, as DeleteLocalRef may run with
        // an exception pending.
        throwIfJavaException(env);
        if (!cls) throw Error("class not found");
        return cls;
    }

    HostClass& hostClass(JNIEnv* env, const std::string& jniName) {
        // The map keeps references to its elements valid when it grows, so a caller may hold the
        // result while other classes are added.
        if (auto it = classes.find(jniName); it != classes.end()) return it->second;
        jclass local = findClass(env, jniName);
        // A local reference would end with the current frame and serve only this thread; the cache
        // needs a global one.
        auto global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        if (!global) throw Error("out of memory");
        return classes.emplace(jniName, HostClass{global, {}}).first->second;
    }

    jmethodID staticMethod(JNIEnv* env, HostClass& c, const std::string& name, const std::string& sig) {
        // The signature is part of the key so that overloads stay apart: "show(I)V" and "show(J)V"
        // are two entries.
        std::string key = name + sig;
        if (auto it = c.methods.find(key); it != c.methods.end()) return it->second;
        jmethodID id = env->GetStaticMethodID(c.cls, name.c_str(), sig.c_str());
        throwIfJavaException(env);
        if (!id) throw Error("no static method " + name + sig);
        c.methods.emplace(key, id);
        return id;
    }

    std::string interfaceJniName(const Proxy& p) const { return packagePath + "/" + slashed(p.interfaceName()); }

    // A local reference to the Java object of `proxy`, made when none is alive.
    jobject javaProxy(JNIEnv* env, const void* owner, const std::shared_ptr<Proxy>& proxy) {
        // The interface is looked up before the table is asked, so an unknown name throws here and
        // no handle is passed to Java for it.
        jclass iface = hostClass(env, interfaceJniName(*proxy)).cls;
        return detail::ProxyTable::get().javaObject(env, owner, engine, proxy, [&](jlong handle) {
            jobject o = env->CallStaticObjectMethod(nativeProxy, createProxy, iface, handle);
            throwIfJavaException(env);
            return o;
        });
    }
};

std::string JniBridge::defaultHostPackage() { return TOYSHELF_HOST_JAVA_PACKAGE; }

JniBridge::JniBridge(Engine& engine, JavaVM* vm, JniOptions options) : impl_(std::make_unique<Impl>(engine, vm)) {
    impl_->packagePath = slashed(options.hostPackage.empty() ? defaultHostPackage() : options.hostPackage);
    ThreadAttacher attach(vm);
    JNIEnv* env = attach.env();
    LocalFrame frame(env, 8);
    try {
        // Without a loader of its own the bridge takes the one cached when the JVM loaded us.
        LoadedLibrary loaded = loadedLibrary();
        // A loader given in the options wins over the cached one, and then the cached proxy class
        // is not used either.
        bool useLoaded = !options.classLoader && loaded.classLoader;
        jobject loader = useLoaded ? loaded.classLoader : options.classLoader;
        if (loader) {
            impl_->loader = env->NewGlobalRef(loader);
            jclass loaderClass = env->FindClass("java/lang/ClassLoader");
            throwIfJavaException(env);
            impl_->loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
            throwIfJavaException(env);
        }
        // Both branches give a local reference, so the lines below treat them alike and the frame
        // frees it.
        jclass local = useLoaded && loaded.nativeProxy ? static_cast<jclass>(env->NewLocalRef(loaded.nativeProxy))
                                                       : impl_->findClass(env, TOYSHELF_NATIVE_PROXY_CLASS);
        impl_->nativeProxy = static_cast<jclass>(env->NewGlobalRef(local));
        impl_->createProxy =
            env->GetStaticMethodID(impl_->nativeProxy, "create", "(Ljava/lang/Class;J)Ljava/lang/Object;");
        throwIfJavaException(env);
        detail::ProxyTable::get().registerNatives(env, impl_->nativeProxy);
    } catch (const std::exception& e) {
        // A constructor that throws gets no destructor call, so the global references made so far
        // are released here.
        if (impl_->loader) env->DeleteGlobalRef(impl_->loader);
        if (impl_->nativeProxy) env->DeleteGlobalRef(impl_->nativeProxy);
        throw Error(std::string("Failed to set up the JNI bridge with '") + TOYSHELF_NATIVE_PROXY_CLASS +
                    "': " + e.what());
    }
}

JniBridge::~JniBridge() {
    try {
        ThreadAttacher attach(impl_->vm);
        JNIEnv* env = attach.env();
        // The proxies made for this bridge go first, while the classes they rest on are still
        // held.
        detail::ProxyTable::get().releaseOwner(env, this);
        // Only the classes need releasing; method ids are not references.
        for (auto& [name, c] : impl_->classes) env->DeleteGlobalRef(c.cls);
        env->DeleteGlobalRef(impl_->nativeProxy);
        if (impl_->loader) env->DeleteGlobalRef(impl_->loader);
    } catch (...) {
        // Without a thread to release them on, the references stay; the handles must still go.
        detail::ProxyTable::get().releaseOwner(nullptr, this);
    }
}

std::string JniBridge::jniClassName(const std::string& className) const {
    return impl_->packagePath + "/" + slashed(className);
}

Value JniBridge::callStatic(const std::string& className, const std::string& method, const Args& args) {
    try {
        ThreadAttacher attach(impl_->vm);
        JNIEnv* env = attach.env();
        // Room for one local reference per argument, plus a few for the class lookups. All of them
        // go when the frame ends.
        LocalFrame frame(env, static_cast<int>(args.size()) + 8);
        // The signature follows from the C++ types of the arguments and must match the Java method
        // exactly: an int32_t and a string give "(ILjava/lang/String;)V". An int64_t does not find
        // a method that takes an int.
        std::string sig = "(";
        std::vector<jvalue> values(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            jvalue& v = values[i];
            std::visit(
                [&](const auto& a) {
                    using T = std::decay_t<decltype(a)>;
                    if constexpr (std::is_same_v<T, std::monostate>) {
                        // An empty value carries no type, so it finds only a method that declares
                        // this parameter as Object.
                        sig += "Ljava/lang/Object;";
                        v.l = nullptr;
                    } else if constexpr (std::is_same_v<T, bool>) {
                        sig += "Z";
                        v.z = a ? JNI_TRUE : JNI_FALSE;
                    } else if constexpr (std::is_same_v<T, int32_t>) {
                        sig += "I";
                        v.i = a;
                    } else if constexpr (std::is_same_v<T, int64_t>) {
                        sig += "J";
                        v.j = a;
                    } else if constexpr (std::is_same_v<T, double>) {
                        sig += "D";
                        v.d = a;
                    } else if constexpr (std::is_same_v<T, std::string>) {
                        sig += "Ljava/lang/String;";
                        v.l = newJavaString(env, a);
                    } else if (!a) {
                        // A null proxy has no interface name to read, so it is passed like an
                        // empty value.
                        sig += "Ljava/lang/Object;";
                        v.l = nullptr;
                    } else {
                        // The parameter's type is the interface, not the class of the object
                        // passed, since Java declares the method with the interface.
                        sig += "L" + impl_->interfaceJniName(*a) + ";";
                        v.l = impl_->javaProxy(env, this, a);
                    }
                },
                args[i]);
        }
        // Only methods returning void are found, which is why the result is always an empty value.
        sig += ")V";
        auto& cls = impl_->hostClass(env, jniClassName(className));
        jmethodID id = impl_->staticMethod(env, cls, method, sig);
        env->CallStaticVoidMethodA(cls.cls, id, values.data());
        // Turns an exception thrown by the Java method into a C++ one, which ends up in the log
        // below.
        throwIfJavaException(env);
    } catch (const std::exception& e) {
        // Host calls are fire-and-forget: the game goes on, the log says what went wrong.
        Log::error("Failed to call '" + className + "." + method + "': " + e.what());
    }
    return {};
}

std::shared_ptr<Proxy> JniBridge::createProxy(const std::string& interfaceName, std::shared_ptr<ProxyHandler> handler) {
    auto proxy = std::make_shared<Proxy>(interfaceName, std::move(handler));
    // Made now so that a wrong interface shows at once; made again if it is collected unused.
    try {
        ThreadAttacher attach(impl_->vm);
        JNIEnv* env = attach.env();
        LocalFrame frame(env, 8);
        // The local reference is dropped with the frame; only the lookup and the creation matter
        // here. If they fail, the proxy is still returned, and a later callStatic() that passes it
        // tries again.
        impl_->javaProxy(env, this, proxy);
    } catch (const std::exception& e) {
        Log::error("Failed to create a proxy for '" + interfaceName + "': " + e.what());
    }
    return proxy;
}

}  // namespace eng::java
