/*
 * Holds the installed loop in a function-local static, so it can be set during static
 * initialisation, whatever the order of files.
 */
#include "bridge/inbound/HostGameLoop.h"

#include "engine/Log.h"

namespace {
HostGameLoop& installedLoop() {
  static HostGameLoop loop;
  return loop;
}
}  // namespace

void setHostGameLoop(HostGameLoop loop) { installedLoop() = std::move(loop); }

int runHostGameLoop(const std::vector<std::string>& args) {
  if (!installedLoop()) {
    engine::logError("no game loop in this build");
    return 1;
  }
  return installedLoop()(args);
}
