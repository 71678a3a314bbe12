// Strings across JNI (UTF-8 here, UTF-16 there) and Java exceptions turned into C++ errors.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace eng::java {

// UTF-8 to UTF-16 and back; malformed input becomes U+FFFD rather than failing.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// A new local Java string; throws eng::Error when the JVM cannot make one.
// (NewStringUTF expects modified UTF-8, which differs for characters outside the BMP.)
jstring newJavaString(JNIEnv* env, std::string_view text);
// The text of a Java string; "" for null.
std::string fromJavaString(JNIEnv* env, jstring text);

// If a Java exception is pending, clears it and returns its description ("java.lang.X: msg");
// otherwise "".
std::string takeJavaException(JNIEnv* env);
// Clears a pending Java exception and throws it as eng::Error.
void throwIfJavaException(JNIEnv* env);

}  // namespace eng::java
