/*
 * Classifies host values and parses JNI method signatures at run time, so that a call's actual
 * arguments and answer can be compared with what its signature promises. The parser reads one type
 * code after another through a moving pointer and marks the result valid only once the whole text
 * has been used.
 */
#include "bridge/HostMethod.h"

#include <cstring>

HostKind hostKindOf(const HostValue& value) {
  // The indexes follow the order of the alternatives in HostValue, so reordering that variant
  // means changing these cases too. The default also catches a valueless variant.
  switch (value.index()) {
    case 0:
      return HostKind::Void;
    case 1:
      return HostKind::Bool;
    case 2:
      return HostKind::Int;
    case 3:
      return HostKind::Float;
    case 4:
      return HostKind::Text;
    default:
      return HostKind::Invalid;
  }
}

namespace {

// Reads one type code at `at` and moves past it; Invalid when there is none we know.
HostKind readKind(const char*& at) {
  // The codes start with different letters, so at most one can match and the order of trial does
  // not matter.
  for (HostKind kind : {HostKind::Void, HostKind::Bool, HostKind::Int, HostKind::Float, HostKind::Text}) {
    const char* code = jniTypeCode(kind);
    size_t length = std::strlen(code);
    // The comparison stops at the terminating NUL, so a signature cut off in the middle of a code
    // is a mismatch and not a read past its end.
    if (std::strncmp(at, code, length) == 0) {
      at += length;
      return kind;
    }
  }
  return HostKind::Invalid;
}

}  // namespace

// For "(FI)V" the arguments become Float and Int and the result Void. Early returns leave `valid`
// false but may leave some arguments already filled in, so check `valid` first.
HostSignature parseHostSignature(const char* signature) {
  HostSignature parsed;
  if (!signature || *signature != '(') return parsed;
  const char* at = signature + 1;
  while (*at && *at != ')') {
    HostKind kind = readKind(at);
    // Void is a result kind only; "(V)V" is refused here.
    if (kind == HostKind::Invalid || kind == HostKind::Void) return parsed;
    parsed.arguments.push_back(kind);
  }
  if (*at != ')') return parsed;
  ++at;
  parsed.result = readKind(at);
  // The result code must end the text, so "()VI" is not valid.
  parsed.valid = parsed.result != HostKind::Invalid && *at == '\0';
  return parsed;
}
