/*
 * Plays the host in tests: invoke() checks the removed classes and methods first, then records the
 * call, then picks failure, scripted answer or default. Scripting is keyed by class path and
 * method name without the signature, so overloads share it.
 */
#include "bridge/RecordingHostTransport.h"

namespace {

// The default follows the signature's result kind, so an unscripted reply still fits its method.
HostValue unscriptedAnswer(const char* signature) {
  switch (parseHostSignature(signature).result) {
    case HostKind::Bool:
      return false;
    case HostKind::Int:
      return 0;
    case HostKind::Float:
      return 0.0f;
    case HostKind::Text:
      return std::string();
    default:
      return {};
  }
}

}  // namespace

HostReply RecordingHostTransport::invoke(const HostMethodInfo& method,
                                         const std::vector<HostValue>& arguments) {
  Key key = keyOf(method);
  if (missingClasses_.count(method.classPath) || missingMethods_.count(key)) return HostReply::missing();
  // Calls to missing methods return before this and leave no record; failing ones are recorded.
  calls_.push_back({method.classPath, method.name, method.signature, arguments});
  if (failing_.count(key)) return HostReply::failed();
  auto scripted = answers_.find(key);
  return HostReply::done(scripted != answers_.end() ? scripted->second : unscriptedAnswer(method.signature));
}

// Replaces an earlier answer. The value's kind is not checked here, and failOn() takes precedence
// over it.
void RecordingHostTransport::answer(const HostMethodInfo& method, HostValue value) {
  answers_[keyOf(method)] = std::move(value);
}

void RecordingHostTransport::failOn(const HostMethodInfo& method) { failing_.insert(keyOf(method)); }

void RecordingHostTransport::removeMethod(const HostMethodInfo& method) {
  missingMethods_.insert(keyOf(method));
}

// Returns copies, which stay valid after clearCalls().
std::vector<RecordingHostTransport::Call> RecordingHostTransport::callsTo(
    const HostMethodInfo& method) const {
  std::vector<Call> matching;
  for (const Call& call : calls_) {
    if (call.classPath == method.classPath && call.method == method.name) matching.push_back(call);
  }
  return matching;
}

std::vector<std::string> RecordingHostTransport::methodNames() const {
  std::vector<std::string> names;
  names.reserve(calls_.size());
  for (const Call& call : calls_) names.push_back(call.method);
  return names;
}
