#pragma once
// Texts across JNI. The game's texts are UTF-8; Java strings are UTF-16. Both ways go
// through UTF-16 (NewString / GetStringRegion) rather than JNI's "modified UTF-8", so
// characters outside the basic plane and NUL survive, and malformed input in either
// direction becomes U+FFFD instead of undefined behaviour in the JVM.

#include <jni.h>

#include <string>
#include <vector>

namespace javastrings {

// Longer Java strings arrive as the empty text; no answer of the host comes near it.
constexpr jsize kMaxTextLength = 4 * 1024 * 1024;
// Longer string arrays arrive with their first kMaxArrayLength elements only.
constexpr jsize kMaxArrayLength = 4096;

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const char16_t* text, size_t length);

// A null reference gives the empty text, as does a string above kMaxTextLength.
std::string toUtf8(JNIEnv* env, jstring text);
// A new local reference; null only when the JVM is out of memory.
jstring toJava(JNIEnv* env, const std::string& text);
// Null elements become empty texts; a null array gives an empty list.
std::vector<std::string> toUtf8List(JNIEnv* env, jobjectArray texts);

}  // namespace javastrings
