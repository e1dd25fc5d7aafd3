// What only the core library (libscorvia.so, loaded by the host) holds: its load hook, which
// keeps the JVM for the host calls and installs the desktop game as the activity's loop. A
// fixed-step run keeps the host's contest service in step with it; every run ends by saying
// how many host calls broke the contract.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/DesktopGame.h"
#include "bridge/JniHelpers.h"
#include "bridge/JvmHostTransport.h"
#include "bridge/inbound/HostGameLoop.h"
#include "bridge/inbound/NativeEntryPoints.h"
#include "bridge/inbound/ServiceStep.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  attachHostJavaVM(vm);
  setHostGameLoop([](const std::vector<std::string>& args) {
    DesktopGameHooks hooks;
    hooks.betweenFrames = hostServiceStep();
    hooks.afterRun = [] {
      const size_t faults = JniHelpers::contractFaultCount();
      const std::vector<std::string> kept = JniHelpers::contractFaults();
      const std::string first = faults > 0 && !kept.empty() ? " (the first: " + kept.front() + ")" : "";
      std::printf("Scorvia: host contract faults in this run: %zu%s\n", faults, first.c_str());
      std::fflush(stdout);
    };
    return runDesktopGame("Scorvia", args, std::move(hooks));
  });
  return JNI_VERSION_1_6;
}
