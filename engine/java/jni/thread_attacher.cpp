// Thread attachment and local-reference frames.
#include "engine/java/jni/thread_attacher.h"

#include "engine/core/error.h"

namespace eng::java {

namespace {
// Android's jni.h takes JNIEnv** where the JDK's takes void**; this converts to either.
struct EnvOut {
    JNIEnv** p;
    operator JNIEnv**() const { return p; }
    operator void**() const { return reinterpret_cast<void**>(p); }
};
}  // namespace

ThreadAttacher::ThreadAttacher(JavaVM* vm) : vm_(vm) {
    if (!vm_) throw Error("Failed to attach to the JVM: no JavaVM");
    void* env = nullptr;
    jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        JNIEnv* attachedEnv = nullptr;
        if (vm_->AttachCurrentThread(EnvOut{&attachedEnv}, nullptr) != JNI_OK)
            throw Error("Failed to attach to the JVM: AttachCurrentThread failed");
        env = attachedEnv;
        attached_ = true;
    } else if (status != JNI_OK) {
        throw Error("Failed to attach to the JVM: unsupported JNI version");
    }
    env_ = static_cast<JNIEnv*>(env);
}

ThreadAttacher::~ThreadAttacher() {
    if (attached_) vm_->DetachCurrentThread();
}

LocalFrame::LocalFrame(JNIEnv* env, int capacity) : env_(env) {
    if (env_->PushLocalFrame(capacity) != 0) {
        env_->ExceptionClear();
        throw Error("Failed to reserve JNI local references: out of memory");
    }
}

}  // namespace eng::java
