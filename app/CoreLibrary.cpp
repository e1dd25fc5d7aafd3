// What only the core library (libscorvia.so, loaded by the host) holds: its load hook, which
// keeps the JVM for the host calls and installs the desktop game as the activity's loop.

#include "app/DesktopGame.h"
#include "bridge/JvmHostTransport.h"
#include "bridge/inbound/HostGameLoop.h"
#include "bridge/inbound/NativeEntryPoints.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  attachHostJavaVM(vm);
  setHostGameLoop([](const std::vector<std::string>& args) { return runDesktopGame("Scorvia", args); });
  return JNI_VERSION_1_6;
}
