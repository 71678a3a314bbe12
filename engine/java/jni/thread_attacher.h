// The calling thread's JNIEnv, attaching the thread to the JVM the first time it asks. A thread we
// attached stays attached until it ends, then detaches: attaching per call would make a Java thread
// object for every vibration.
#pragma once

#include <jni.h>

namespace eng::java {

class ThreadAttacher {
public:
    // Throws eng::Error when the thread cannot be attached.
    explicit ThreadAttacher(JavaVM* vm);
    ThreadAttacher(const ThreadAttacher&) = delete;
    ThreadAttacher& operator=(const ThreadAttacher&) = delete;

    JNIEnv* env() const { return env_; }

private:
    JNIEnv* env_ = nullptr;
};

// A frame of local references, popped (and every local made in it freed) at scope end.
class LocalFrame {
public:
    // Throws eng::Error when the JVM is out of memory.
    LocalFrame(JNIEnv* env, int capacity);
    ~LocalFrame() { env_->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
};

}  // namespace eng::java
