#pragma once
// What carries a host call: the JVM in the game, a recording stand-in in unit tests.

#include <vector>

#include "bridge/HostMethod.h"

struct HostReply {
  enum class Status {
    Done,     // the method ran; `value` holds its answer (monostate for void)
    Missing,  // the class or the method is not there
    Failed,   // the method threw
  };
  Status status = Status::Missing;
  HostValue value;

  static HostReply done(HostValue value = {}) { return {Status::Done, std::move(value)}; }
  static HostReply missing() { return {Status::Missing, {}}; }
  static HostReply failed() { return {Status::Failed, {}}; }
};

class HostTransport {
 public:
  virtual ~HostTransport() = default;
  // Calls the static method with arguments that already match its signature.
  virtual HostReply invoke(const HostMethodInfo& method, const std::vector<HostValue>& arguments) = 0;
};
