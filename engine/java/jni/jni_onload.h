// What the JVM hands the game's native library when it loads it, kept for threads started later.
#pragma once

#include <jni.h>

namespace eng::java {

// Cached by JNI_OnLoad. On a thread attached from native code FindClass sees only the system
// classes, so the app's classes are found through `classLoader` instead. All null when the library
// was not loaded by a JVM (a desktop run, or a test that starts its own JVM without loading it).
struct LoadedLibrary {
    JavaVM* vm = nullptr;
    // Global references: the loader of our proxy class (the app's), and that class.
    jobject classLoader = nullptr;
    jclass nativeProxy = nullptr;
};

LoadedLibrary loadedLibrary();

}  // namespace eng::java
