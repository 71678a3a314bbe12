// Attaches the calling thread to the JVM for a scope, and detaches it again if it attached it.
#pragma once

#include <jni.h>

namespace eng::java {

class ThreadAttacher {
public:
    // Throws eng::Error when the thread cannot be attached.
    explicit ThreadAttacher(JavaVM* vm);
    ~ThreadAttacher();
    ThreadAttacher(const ThreadAttacher&) = delete;
    ThreadAttacher& operator=(const ThreadAttacher&) = delete;

    JNIEnv* env() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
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
