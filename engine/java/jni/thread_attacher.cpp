// Thread attachment for the thread's life, and local-reference frames.
#include "engine/java/jni/thread_attacher.h"

#include <pthread.h>

#include "engine/core/error.h"

namespace eng::java {

namespace {
// Android's jni.h takes JNIEnv** where the JDK's takes void**; this converts to either.
struct EnvOut {
    JNIEnv** p;
    operator JNIEnv**() const { return p; }
    operator void**() const { return reinterpret_cast<void**>(p); }
};

// A pthread key rather than a thread_local: its destructor runs at the end of every thread on
// every Android version, and before the C++ runtime of the thread is gone.
pthread_key_t g_attachedKey;
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;

void detachAtThreadEnd(void* vm) { static_cast<JavaVM*>(vm)->DetachCurrentThread(); }
void makeKey() { pthread_key_create(&g_attachedKey, detachAtThreadEnd); }
}  // namespace

ThreadAttacher::ThreadAttacher(JavaVM* vm) {
    if (!vm) throw Error("Failed to attach to the JVM: no JavaVM");
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        pthread_once(&g_keyOnce, makeKey);
        JNIEnv* attachedEnv = nullptr;
        JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("toyshelf-native"), nullptr};
        if (vm->AttachCurrentThread(EnvOut{&attachedEnv}, &args) != JNI_OK)
            throw Error("Failed to attach to the JVM: AttachCurrentThread failed");
        if (pthread_setspecific(g_attachedKey, vm) != 0) {
            vm->DetachCurrentThread();
            throw Error("Failed to attach to the JVM: no room to note the thread");
        }
        env = attachedEnv;
    } else if (status != JNI_OK) {
        throw Error("Failed to attach to the JVM: unsupported JNI version");
    }
    env_ = static_cast<JNIEnv*>(env);
}

LocalFrame::LocalFrame(JNIEnv* env, int capacity) : env_(env) {
    if (env_->PushLocalFrame(capacity) != 0) {
        env_->ExceptionClear();
        throw Error("Failed to reserve JNI local references: out of memory");
    }
}

}  // namespace eng::java
