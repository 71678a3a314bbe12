// String conversion and exception description for the JNI backend.
#include "engine/java/jni/jni_strings.h"

#include "engine/core/error.h"

namespace eng::java {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Expects a valid code point: utf16ToUtf8 has already replaced lone surrogates. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes; a stray continuation
        // byte, or F8 and above, gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // Also keeps the loop below inside the text when a sequence is cut off at the end.
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is refused. Testing `ok`
        // first keeps -1 from indexing kMin.
        if (ok && (c < kMin[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
        if (!ok) {
            out += static_cast<char16_t>(kReplacement);
            // Only one byte is skipped, so a good character right after a broken lead byte is
            // still read. A cut-off E2 82 therefore gives two replacements.
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600: the top ten bits, 0x3D, give D83D and the low ten, 0x200,
            // give DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += extra + 1;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate counts only with a low one right after it; the bound check comes before
        // that look ahead. Either half on its own becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

jstring newJavaString(JNIEnv* env, std::string_view text) {
    std::u16string utf16 = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 code unit");
    jstring s = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    // A pending Java exception says more than our own message, so it is thrown first; the next
    // line covers a null with nothing pending.
    if (!s) throwIfJavaException(env);
    if (!s) throw Error("Failed to make a Java string");
    return s;
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    // GetStringRegion copies into this buffer, so no JVM-held characters need releasing if the
    // check below throws.
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    throwIfJavaException(env);
    return utf16ToUtf8(utf16);
}

std::string takeJavaException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return {};
    // Cleared before describing it, since JNI allows few calls while an exception is pending;
    // `thrown` still holds the object.
    env->ExceptionClear();
    std::string text = "unknown Java exception";
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto s = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (s && !env->ExceptionCheck()) {
            // Copied here rather than with fromJavaString, whose failure path leads back into this
            // function.
            std::u16string utf16(static_cast<size_t>(env->GetStringLength(s)), u'\0');
            env->GetStringRegion(s, 0, static_cast<jsize>(utf16.size()), reinterpret_cast<jchar*>(utf16.data()));
            if (!env->ExceptionCheck()) text = utf16ToUtf8(utf16);
        }
        if (s) env->DeleteLocalRef(s);
    }
    // Describing the exception may itself have thrown.
    env->ExceptionClear();
    // A native thread that stays attached has no Java caller whose return would free these locals.
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(thrown);
    return text;
}

void throwIfJavaException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    // The exception is cleared while the Error is being built, so destructors run by the throw can
    // use JNI again.
    throw Error(takeJavaException(env));
}

}  // namespace eng::java
