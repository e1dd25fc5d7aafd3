#pragma once
// A host for unit tests: it records every call and answers with scripted values. It has
// every method asked of it unless told that a class or method is missing; unscripted
// answers are false and the empty text.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bridge/HostTransport.h"

class RecordingHostTransport : public HostTransport {
 public:
  struct Call {
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<HostValue> arguments;
  };

  HostReply invoke(const HostMethodInfo& method, const std::vector<HostValue>& arguments) override;

  // Later calls of the method answer `value`.
  void answer(const HostMethodInfo& method, HostValue value);
  // Later calls of the method report that it threw.
  void failOn(const HostMethodInfo& method);
  void removeClass(const std::string& classPath) { missingClasses_.insert(classPath); }
  void removeMethod(const HostMethodInfo& method);

  const std::vector<Call>& calls() const { return calls_; }
  // The calls of one method, in order.
  std::vector<Call> callsTo(const HostMethodInfo& method) const;
  // Method names of every call, in order.
  std::vector<std::string> methodNames() const;
  void clearCalls() { calls_.clear(); }

 private:
  using Key = std::pair<std::string, std::string>;  // class path, method name
  static Key keyOf(const HostMethodInfo& method) { return {method.classPath, method.name}; }

  std::vector<Call> calls_;
  std::map<Key, HostValue> answers_;
  std::set<Key> failing_;
  std::set<Key> missingMethods_;
  std::set<std::string> missingClasses_;
};
