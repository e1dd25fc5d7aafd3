/*
 * Turns the host call list into a run-time table, built on the first call and shared by later
 * ones.
 */
#include "bridge/HostCalls.h"

namespace HostCalls {

const std::vector<HostMethodInfo>& all() {
// Takes just the entry name from a row; its trailing comma separates the rows and is allowed after
// the last one.
#define SCORVIA_HOST_CALL_INFO(cls, name, type, signature) name.info(),
  static const std::vector<HostMethodInfo> entries = {SCORVIA_HOST_CALLS(SCORVIA_HOST_CALL_INFO)};
#undef SCORVIA_HOST_CALL_INFO
  return entries;
}

}  // namespace HostCalls
