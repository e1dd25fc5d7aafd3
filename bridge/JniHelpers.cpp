/*
 * Checks each host call against its JNI signature before and after handing it to the installed
 * transport. Arguments that do not fit never reach the transport, and an answer of the wrong kind
 * is turned into a failure, so callers can rely on the value's type once the status is Done.
 * Mismatches, missing methods and throws are recorded in a shared fault log behind a mutex, while
 * the transport pointer is atomic, so both can be used from several threads.
 */
#include "bridge/JniHelpers.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

// Enough to say what went wrong; the count goes on past it.
constexpr size_t kKeptFaults = 64;

// Not owned: whoever installs a transport must keep it alive while calls may still use it.
std::atomic<HostTransport*> g_transport{nullptr};

struct FaultLog {
  // Guards both `count` and `kept`, so a reader does not see one updated without the other.
  std::mutex mutex;
  size_t count = 0;
  std::vector<std::string> kept;
};

FaultLog& faultLog() {
  // Created on first use, so a fault reported during static initialisation in another source still
  // finds a constructed log.
  static FaultLog log;
  return log;
}

void reportFault(const char* what, const HostMethodInfo& method) {
  // The text is put together before the lock is taken, which keeps the locked section short. Null
  // parts print as "?" because a method with null fields is one of the faults reported here.
  std::string line = std::string(what) + ": " + (method.classPath ? method.classPath : "?") + "." +
                     (method.name ? method.name : "?") + " " + (method.signature ? method.signature : "?");
#ifndef NDEBUG
  std::fprintf(stderr, "host contract: %s\n", line.c_str());
#endif
  FaultLog& log = faultLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  ++log.count;
  // Past the limit only the count grows, so `kept` holds the earliest faults since the last clear
  // and memory stays bounded.
  if (log.kept.size() < kKeptFaults) log.kept.push_back(std::move(line));
}

// Kinds must be equal, with no conversion: an int given where the signature says F is refused.
bool argumentsFit(const HostSignature& signature, const std::vector<HostValue>& arguments) {
  if (signature.arguments.size() != arguments.size()) return false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (hostKindOf(arguments[i]) != signature.arguments[i]) return false;
  }
  return true;
}

}  // namespace

HostReply JniHelpers::invoke(const HostMethodInfo& method, const std::vector<HostValue>& arguments) {
  // Parsed on every call because the method arrives as plain info, without the C++ types that were
  // checked at compile time.
  HostSignature signature = parseHostSignature(method.signature);
  if (!signature.valid || !method.classPath || !method.name || !argumentsFit(signature, arguments)) {
    reportFault("arguments do not fit", method);
    return HostReply::failed();
  }
  HostTransport* transport = g_transport.load();
  // Without a transport a call is simply missing and nothing is logged, since that says nothing
  // about the host's methods.
  if (!transport) return HostReply::missing();
  HostReply reply = transport->invoke(method, arguments);
  switch (reply.status) {
    case HostReply::Status::Done:
      // A void method must answer with monostate, as any other value is of the wrong kind for V.
      if (hostKindOf(reply.value) == signature.result) return reply;
      reportFault("answer of the wrong kind", method);
      return HostReply::failed();
    case HostReply::Status::Missing:
      reportFault("missing", method);
      break;
    case HostReply::Status::Failed:
      reportFault("threw", method);
      break;
  }
  // Drops whatever value came with a missing or failed reply, so no caller can mistake it for an
  // answer.
  return {reply.status, {}};
}

// A failed call gives the same empty text as a host that answered with one; use invoke() where the
// difference matters.
std::string JniHelpers::jniCommonStringCall(const HostMethod<Text()>& method) {
  HostReply reply = invoke(method.info(), {});
  if (reply.status != HostReply::Status::Done) return {};
  // The get cannot throw: the entry's type fixes its signature to a text result, and invoke()
  // passes on Done only for that kind.
  return std::get<std::string>(std::move(reply.value));
}

// An empty optional means the host gave no answer, which is different from an answer of false.
std::optional<bool> JniHelpers::jniCommonBoolCall(const HostMethod<bool()>& method) {
  HostReply reply = invoke(method.info(), {});
  if (reply.status != HostReply::Status::Done) return std::nullopt;
  return std::get<bool>(reply.value);
}

// Returns the previous transport so that a caller can put it back later. A call that has already
// loaded the old pointer goes on using it after the exchange, so do not destroy the old one while
// calls are running. Passing null makes later calls report Missing.
HostTransport* JniHelpers::setTransport(HostTransport* transport) { return g_transport.exchange(transport); }

HostTransport* JniHelpers::getTransport() { return g_transport.load(); }

// Counts faults since the last clear, including those whose text was no longer kept, so it can
// exceed the size of contractFaults().
size_t JniHelpers::contractFaultCount() {
  FaultLog& log = faultLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  return log.count;
}

std::vector<std::string> JniHelpers::contractFaults() {
  FaultLog& log = faultLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  // Returned as a copy made under the lock, so the caller can read it while other threads report
  // new faults.
  return log.kept;
}

void JniHelpers::clearContractFaults() {
  FaultLog& log = faultLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  // The count and the texts are reset under one lock, so a fault reported meanwhile lands wholly
  // before or wholly after the clear.
  log.count = 0;
  log.kept.clear();
}
