// The library's entry point for the JVM: caches the VM and the app's class loader.
#include "engine/java/jni/jni_onload.h"

#include <atomic>

namespace eng::java {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};
std::atomic<jobject> g_loader{nullptr};
std::atomic<jclass> g_nativeProxy{nullptr};

// Runs on the thread that called System.loadLibrary, the one time FindClass sees the classes of
// the app's loader. Failing here would fail the load and stop the app, so a missing class only
// leaves the cache empty; the bridge then says what is wrong when it is made.
void cacheAppClasses(JNIEnv* env) {
    jclass proxy = env->FindClass(TOYSHELF_NATIVE_PROXY_CLASS);
    if (!proxy) {
        env->ExceptionClear();
        return;
    }
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getClassLoader =
        classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    jobject loader = getClassLoader ? env->CallObjectMethod(proxy, getClassLoader) : nullptr;
    if (env->ExceptionCheck() || !loader) {
        env->ExceptionClear();
        return;
    }
    g_nativeProxy = static_cast<jclass>(env->NewGlobalRef(proxy));
    g_loader = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loader);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(proxy);
}
}  // namespace

LoadedLibrary loadedLibrary() { return {g_vm.load(), g_loader.load(), g_nativeProxy.load()}; }

}  // namespace eng::java

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // A second load (by another class loader) keeps the first app's classes.
    if (!eng::java::g_vm.load()) {
        eng::java::cacheAppClasses(env);
        eng::java::g_vm = vm;
    }
    return JNI_VERSION_1_6;
}
