#pragma once
// A static method of the host application, named the way JNI looks it up: class path,
// method name and JNI signature. Entries are typed by the C++ values they take, and the
// signature is checked against those types when the entry is compiled, so a call can only
// be made with the arguments its signature describes.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// The kinds of value that cross to and from the host.
enum class HostKind { Void, Bool, Int, Float, Text, Invalid };

// A value handed to or returned by the host; std::monostate stands for "no value" (void).
using HostValue = std::variant<std::monostate, bool, int, float, std::string>;

HostKind hostKindOf(const HostValue& value);

// The JNI type code of a kind ("I", "Ljava/lang/String;", ...); "?" for Invalid.
constexpr const char* jniTypeCode(HostKind kind) {
  switch (kind) {
    case HostKind::Void:
      return "V";
    case HostKind::Bool:
      return "Z";
    case HostKind::Int:
      return "I";
    case HostKind::Float:
      return "F";
    case HostKind::Text:
      return "Ljava/lang/String;";
    case HostKind::Invalid:
      break;
  }
  return "?";
}

// Host class paths.
namespace HostClass {
inline constexpr const char* ParseManager = "com/quillo/social/ParseManager";
inline constexpr const char* SocialManager = "com/quillo/social/SocialManager";
inline constexpr const char* Scorvia = "com/quillo/Scorvia/Scorvia";
inline constexpr const char* ParseReceiver = "com/quillo/Scorvia/ParseReceiver";
inline constexpr const char* ScorviaApplication = "com/quillo/social/ScorviaApplication";
inline constexpr const char* VungleHelper = "com/util/VungleHelper";
}  // namespace HostClass

struct HostMethodInfo {
  const char* classPath;
  const char* name;
  const char* signature;
};

// A parsed JNI method signature of the kinds above; `valid` is false for anything else.
struct HostSignature {
  bool valid = false;
  std::vector<HostKind> arguments;
  HostKind result = HostKind::Invalid;
};
HostSignature parseHostSignature(const char* signature);

namespace hostmethod_detail {

template <class T>
constexpr HostKind kindOf() {
  if constexpr (std::is_same_v<T, void>) return HostKind::Void;
  if constexpr (std::is_same_v<T, bool>) return HostKind::Bool;
  if constexpr (std::is_same_v<T, int>) return HostKind::Int;
  if constexpr (std::is_same_v<T, float>) return HostKind::Float;
  if constexpr (std::is_same_v<T, std::string>) return HostKind::Text;
  return HostKind::Invalid;
}

constexpr bool startsWith(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix) {
    if (*text != *prefix) return false;
  }
  return true;
}

constexpr int codeLength(const char* code) {
  int n = 0;
  while (code[n]) ++n;
  return n;
}

// Consumes the type code of `kind` at `at`; -1 when it is not there.
constexpr int consume(const char* signature, int at, HostKind kind) {
  const char* code = jniTypeCode(kind);
  return startsWith(signature + at, code) ? at + codeLength(code) : -1;
}

}  // namespace hostmethod_detail

// True when `signature` is exactly "(" the codes of A... ")" the code of R.
template <class R, class... A>
constexpr bool signatureMatches(const char* signature) {
  using namespace hostmethod_detail;
  if (signature[0] != '(') return false;
  int at = 1;
  for (HostKind kind : {kindOf<A>()..., HostKind::Void}) {
    if (kind == HostKind::Void) break;
    if (kind == HostKind::Invalid) return false;
    at = consume(signature, at, kind);
    if (at < 0) return false;
  }
  if (signature[at] != ')') return false;
  at = consume(signature, at + 1, kindOf<R>());
  return at >= 0 && signature[at] == '\0';
}

// The C++ types of a host method: void, bool, int, float or std::string.
template <class Signature>
class HostMethod;

template <class R, class... A>
class HostMethod<R(A...)> {
 public:
  constexpr HostMethod(const char* classPath, const char* name, const char* signature)
      : info_{classPath, name, signature} {
    // In a constexpr entry this fails the build instead of throwing.
    if (!signatureMatches<R, A...>(signature))
      throw std::logic_error("JNI signature does not match the types");
  }
  constexpr const HostMethodInfo& info() const { return info_; }
  constexpr const char* classPath() const { return info_.classPath; }
  constexpr const char* name() const { return info_.name; }
  constexpr const char* signature() const { return info_.signature; }

 private:
  HostMethodInfo info_;
};

// Text arguments are std::string; this alias keeps the table readable.
using Text = std::string;
