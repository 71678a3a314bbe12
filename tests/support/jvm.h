// A real JVM for the JNI tests, set up the way an app runs the game: our proxy class and the
// host's classes on a class loader of their own (never the system class path), and the game's
// JNI_OnLoad run by System.load from a class of that loader. The thread that made the JVM
// detaches, so every test thread starts as a native thread the JVM has never seen.
//
// A test binary that includes this defines TOYSHELF_TEST_APP_CLASS_PATH (jars, ':'-separated;
// the environment variable of that name overrides it),
// TOYSHELF_TEST_HOST_PACKAGE ("com.toyshelf.host") and TOYSHELF_TEST_ONLOAD_LIBRARY (the path of
// the library holding JNI_OnLoad), and registers JvmEnvironment once.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/java/jni/jni_strings.h"
#include "engine/java/jni/thread_attacher.h"

namespace testsupport {

inline JavaVM* g_vm = nullptr;
// Global reference to the app's class loader.
inline jobject g_appLoader = nullptr;

// The calling thread's JNIEnv, attaching it for its life as the bridge does.
inline JNIEnv* jniEnv() { return eng::java::ThreadAttacher(g_vm).env(); }

// "AD/AdHandle" → "com.toyshelf.host.AD.AdHandle", loaded through the app's loader; a new local
// reference, or null with the Java exception cleared.
inline jclass appClass(JNIEnv* env, const std::string& relativePath) {
    std::string name = std::string(TOYSHELF_TEST_HOST_PACKAGE) + "." + relativePath;
    std::replace(name.begin(), name.end(), '/', '.');
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring jname = env->NewStringUTF(name.c_str());
    auto cls = static_cast<jclass>(env->CallObjectMethod(g_appLoader, loadClass, jname));
    env->DeleteLocalRef(jname);
    env->DeleteLocalRef(loaderClass);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return cls;
}

// Calls a static void method of a host class directly, as the host's own code would.
inline void callJava(const std::string& cls, const char* method, const char* sig, ...) {
    JNIEnv* e = jniEnv();
    eng::java::LocalFrame frame(e, 8);
    jclass c = appClass(e, cls);
    ASSERT_NE(c, nullptr) << cls;
    jmethodID m = e->GetStaticMethodID(c, method, sig);
    ASSERT_NE(m, nullptr) << method;
    va_list ap;
    va_start(ap, sig);
    e->CallStaticVoidMethodV(c, m, ap);
    va_end(ap);
    EXPECT_EQ(eng::java::takeJavaException(e), "");
}

// The calls the host's test doubles recorded since the last drain, oldest first.
inline std::vector<std::string> drainRecorder() {
    JNIEnv* e = jniEnv();
    eng::java::LocalFrame frame(e, 8);
    std::vector<std::string> out;
    jclass c = appClass(e, "Testing/Recorder");
    EXPECT_NE(c, nullptr);
    if (!c) return out;
    jmethodID m = e->GetStaticMethodID(c, "drain", "()[Ljava/lang/String;");
    auto arr = static_cast<jobjectArray>(e->CallStaticObjectMethod(c, m));
    EXPECT_EQ(eng::java::takeJavaException(e), "");
    for (jsize i = 0; arr && i < e->GetArrayLength(arr); ++i) {
        auto s = static_cast<jstring>(e->GetObjectArrayElement(arr, i));
        out.push_back(eng::java::fromJavaString(e, s));
        e->DeleteLocalRef(s);
    }
    return out;
}

// Runs `fn` on a new native thread and waits for it; the thread detaches from the JVM as it ends.
template <class Fn>
void onNewNativeThread(Fn fn) {
    std::thread t(fn);
    t.join();
}

// A JVM can be created once per process, so every case shares it.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        std::thread([&] { error = start(); }).join();
        ASSERT_EQ(error, "");
    }
    // The JVM stays until the process exits: destroying it waits for every Java thread.

private:
    static std::string start() {
        JavaVMOption options[] = {{const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_10;
        init.nOptions = 1;
        init.options = options;
        init.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &init) != JNI_OK) return "JNI_CreateJavaVM failed";
        std::string error = makeAppLoader(env);
        if (error.empty()) error = loadLibrary(env);
        g_vm->DetachCurrentThread();
        return error;
    }

    // new URLClassLoader(jars as URLs, system loader)
    static std::string makeAppLoader(JNIEnv* env) {
        std::vector<std::string> jars;
        // The environment may name other jars: the same classes after minification, say.
        const char* given = std::getenv("TOYSHELF_TEST_APP_CLASS_PATH");
        std::stringstream list(given && *given ? given : TOYSHELF_TEST_APP_CLASS_PATH);
        for (std::string jar; std::getline(list, jar, ':');) jars.push_back(jar);
        jclass fileClass = env->FindClass("java/io/File");
        jclass uriClass = env->FindClass("java/net/URI");
        jclass urlClass = env->FindClass("java/net/URL");
        jmethodID newFile = env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V");
        jmethodID toUri = env->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;");
        jmethodID toUrl = env->GetMethodID(uriClass, "toURL", "()Ljava/net/URL;");
        jobjectArray urls = env->NewObjectArray(static_cast<jsize>(jars.size()), urlClass, nullptr);
        for (size_t i = 0; i < jars.size() && !env->ExceptionCheck(); ++i) {
            jobject file = env->NewObject(fileClass, newFile, env->NewStringUTF(jars[i].c_str()));
            jobject uri = env->ExceptionCheck() ? nullptr : env->CallObjectMethod(file, toUri);
            jobject url = env->ExceptionCheck() ? nullptr : env->CallObjectMethod(uri, toUrl);
            if (!env->ExceptionCheck()) env->SetObjectArrayElement(urls, static_cast<jsize>(i), url);
        }
        std::string error = eng::java::takeJavaException(env);
        if (!error.empty()) return "Failed to name the app's jars: " + error;
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        jobject system = env->CallStaticObjectMethod(
            loaderClass, env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;"));
        error = eng::java::takeJavaException(env);
        if (!error.empty()) return "Failed to find the system class loader: " + error;
        jclass urlLoaderClass = env->FindClass("java/net/URLClassLoader");
        jmethodID newLoader = env->GetMethodID(urlLoaderClass, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V");
        jobject loader = env->NewObject(urlLoaderClass, newLoader, urls, system);
        error = eng::java::takeJavaException(env);
        if (!error.empty()) return "Failed to make the app's class loader: " + error;
        g_appLoader = env->NewGlobalRef(loader);
        return "";
    }

    // Testing.Loader.load(path): System.load from a class of the app's loader, as an app's
    // System.loadLibrary would, so JNI_OnLoad runs with that loader's classes in view.
    static std::string loadLibrary(JNIEnv* env) {
        jclass loader = appClass(env, "Testing/Loader");
        if (!loader) return "Testing.Loader is not on the app's class loader";
        jmethodID load = env->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V");
        env->CallStaticVoidMethod(loader, load, env->NewStringUTF(TOYSHELF_TEST_ONLOAD_LIBRARY));
        std::string error = eng::java::takeJavaException(env);
        return error.empty() ? "" : "Failed to load the game's library: " + error;
    }
};

}  // namespace testsupport
