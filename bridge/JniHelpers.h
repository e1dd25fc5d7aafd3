#pragma once
// The outbound call shapes. Every call names an entry of HostCalls and passes the values
// its signature takes; texts travel as Java strings, floats as float, booleans as boolean.
// Calls go through the installed transport and are fire-and-forget.
//
// Result rules: a host class or method that is missing makes a void call do nothing, a
// text call answer the empty text and a boolean query answer nothing (the caller picks its
// default). A missing method, a method that throws, or arguments that do not fit the
// signature are contract faults: counted, and logged in builds with assertions, so the
// contract tests fail on them. With no transport installed (no host attached) calls are
// dropped quietly.

#include <optional>
#include <string>
#include <vector>

#include "bridge/HostMethod.h"
#include "bridge/HostTransport.h"

namespace jnihelpers_detail {
template <class T>
struct Exactly {
  using type = T;
};
}  // namespace jnihelpers_detail

// An argument of the entry's own type, so the caller's values convert to it.
template <class T>
using HostArg = typename jnihelpers_detail::Exactly<T>::type;

class JniHelpers {
 public:
  template <class... A>
  static void jniCommonVoidCall(const HostMethod<void(A...)>& method, const HostArg<A>&... arguments) {
    invoke(method.info(), {HostValue(arguments)...});
  }
  // The same call, the name used for the long argument lists.
  template <class... A>
  static void jniCommonVoidCallVarAgs(const HostMethod<void(A...)>& method, const HostArg<A>&... arguments) {
    invoke(method.info(), {HostValue(arguments)...});
  }
  // The host's answer; the empty text when the method is missing, failed or gave null.
  static std::string jniCommonStringCall(const HostMethod<Text()>& method);
  // The host's answer, or nothing when the method is missing or failed.
  static std::optional<bool> jniCommonBoolCall(const HostMethod<bool()>& method);

  // The one way into the transport. Arguments must fit the signature; the reply's value
  // has the signature's result kind whenever its status is Done.
  static HostReply invoke(const HostMethodInfo& method, const std::vector<HostValue>& arguments);

  // The transport is not owned; null detaches the host. Returns the one it replaces.
  static HostTransport* setTransport(HostTransport* transport);
  static HostTransport* getTransport();

  // Contract faults since the last clear: how many, and a description of the first ones.
  static size_t contractFaultCount();
  static std::vector<std::string> contractFaults();
  static void clearContractFaults();
};
