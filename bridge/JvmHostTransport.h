#pragma once
// Host calls through a real JVM: static methods looked up by class path, name and
// signature and called with JNI. Classes and method ids are looked up once and kept.
// Every call runs in its own local frame, so the game loop, which runs inside one long
// native call, does not pile up local references. A Java exception is cleared and the
// call reported as failed. A transport lives as long as its JVM: the classes it holds are
// global references that are never freed.

#include <jni.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "bridge/HostTransport.h"

class JvmHostTransport : public HostTransport {
 public:
  explicit JvmHostTransport(JavaVM* vm) : vm_(vm) {}
  JvmHostTransport(const JvmHostTransport&) = delete;
  JvmHostTransport& operator=(const JvmHostTransport&) = delete;

  HostReply invoke(const HostMethodInfo& method, const std::vector<HostValue>& arguments) override;

  JavaVM* getJavaVM() const { return vm_; }
  // The environment of the calling thread, which is attached to the JVM when it is not yet.
  JNIEnv* environment() const;

 private:
  jclass findClass(JNIEnv* env, const char* classPath);
  jmethodID findMethod(JNIEnv* env, jclass cls, const HostMethodInfo& method);

  JavaVM* vm_;
  std::mutex mutex_;
  std::map<std::string, jclass> classes_;  // global references
  std::map<std::pair<std::string, std::string>, jmethodID> methods_;
};

// Makes the host calls travel through the process's JVM (from JNI_OnLoad, or from a
// program that created the JVM itself).
void attachHostJavaVM(JavaVM* vm);
