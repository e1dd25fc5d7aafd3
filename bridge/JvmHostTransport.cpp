/*
 * Turns a host call into a static Java call. invoke() takes the calling thread's environment,
 * reads the result kind from the signature, finds the class and method id through two caches, then
 * converts the arguments and calls inside a local frame. The caches are shared between threads
 * under one mutex, which is released before the Java method runs. A failed look-up gives a missing
 * reply, while a failed conversion or a Java exception gives a failed one.
 */
#include "bridge/JvmHostTransport.h"

#include "bridge/JavaStrings.h"
#include "bridge/JniHelpers.h"

namespace {

// A pending Java exception is cleared; true when there was one. Exceptions thrown by host
// methods are printed in builds with assertions; those of failed look-ups are not, the
// missing method is reported anyway.
bool clearException(JNIEnv* env, bool describe = true) {
  if (!env->ExceptionCheck()) return false;
#ifndef NDEBUG
  if (describe) env->ExceptionDescribe();
#else
  (void)describe;
#endif
  // Until the exception is cleared, most JNI functions may not be called on this thread.
  env->ExceptionClear();
  return true;
}

// False when a text cannot be made (the JVM is out of memory).
bool toJvalue(JNIEnv* env, const HostValue& value, jvalue& out) {
  switch (hostKindOf(value)) {
    case HostKind::Bool:
      out.z = std::get<bool>(value) ? JNI_TRUE : JNI_FALSE;
      return true;
    case HostKind::Int:
      out.i = std::get<int>(value);
      return true;
    case HostKind::Float:
      out.f = std::get<float>(value);
      return true;
    case HostKind::Text:
      out.l = javastrings::toJava(env, std::get<std::string>(value));
      return out.l != nullptr;
    default:
      return false;
  }
}

// Stops at the first argument that cannot be converted; the string references made before it are
// released with invoke()'s local frame.
bool toJvalues(JNIEnv* env, const std::vector<HostValue>& arguments, std::vector<jvalue>& out) {
  out.resize(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (!toJvalue(env, arguments[i], out[i])) return false;
  }
  return true;
}

// JNI has a separate call function for each return type, so the declared result kind picks it. A
// void call leaves the reply's value default-constructed.
HostReply callStatic(JNIEnv* env, jclass cls, jmethodID id, HostKind result, const jvalue* args) {
  HostValue value;
  switch (result) {
    case HostKind::Void:
      env->CallStaticVoidMethodA(cls, id, args);
      break;
    case HostKind::Bool:
      value = env->CallStaticBooleanMethodA(cls, id, args) == JNI_TRUE;
      break;
    case HostKind::Int:
      value = static_cast<int>(env->CallStaticIntMethodA(cls, id, args));
      break;
    case HostKind::Float:
      value = static_cast<float>(env->CallStaticFloatMethodA(cls, id, args));
      break;
    case HostKind::Text: {
      auto text = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, args));
      // Checked before the text is read, because a call that threw has no usable result and the
      // conversion needs JNI again.
      if (clearException(env)) return HostReply::failed();
      value = javastrings::toUtf8(env, text);
      break;
    }
    case HostKind::Invalid:
      return HostReply::failed();
  }
  if (clearException(env)) return HostReply::failed();
  return HostReply::done(std::move(value));
}

// Never destroyed: the JVM may already be gone when the process's destructors run.
JvmHostTransport* g_transport = nullptr;

}  // namespace

JNIEnv* JvmHostTransport::environment() const {
  if (!vm_) return nullptr;
  JNIEnv* env = nullptr;
  jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  // Only a detached thread is attached here; after any other error env is still null and is
  // returned so.
  if (status == JNI_EDETACHED &&
      vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    return nullptr;
  }
  return env;
}

jclass JvmHostTransport::findClass(JNIEnv* env, const char* classPath) {
  auto known = classes_.find(classPath);
  if (known != classes_.end()) return known->second;
  jclass local = env->FindClass(classPath);
  if (clearException(env, false) || !local) return nullptr;
  // A local reference cannot be kept across native calls, so the cache holds a global one. The
  // local one is deleted by hand because invoke() has not pushed its frame yet.
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  if (global) classes_.emplace(classPath, global);
  return global;
}

jmethodID JvmHostTransport::findMethod(JNIEnv* env, jclass cls, const HostMethodInfo& method) {
  // The signature is part of the key, so overloads of one method name keep separate ids. Failed
  // look-ups are not stored and are tried again on the next call.
  std::pair<std::string, std::string> key{std::string(method.classPath) + "." + method.name,
                                          method.signature};
  auto known = methods_.find(key);
  if (known != methods_.end()) return known->second;
  jmethodID id = env->GetStaticMethodID(cls, method.name, method.signature);
  if (clearException(env, false) || !id) return nullptr;
  methods_.emplace(std::move(key), id);
  return id;
}

HostReply JvmHostTransport::invoke(const HostMethodInfo& method, const std::vector<HostValue>& arguments) {
  JNIEnv* env = environment();
  if (!env) return HostReply::missing();
  HostSignature signature = parseHostSignature(method.signature);
  if (!signature.valid) return HostReply::failed();

  jclass cls = nullptr;
  jmethodID id = nullptr;
  {
    // Held for the look-ups only: a Java method that calls back into native code and makes another
    // host call would otherwise block on this non-recursive mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    cls = findClass(env, method.classPath);
    if (cls) id = findMethod(env, cls, method);
  }
  if (!cls || !id) return HostReply::missing();

  // One reference for each argument and four spare, so three arguments reserve seven.
  if (env->PushLocalFrame(static_cast<jint>(arguments.size()) + 4) != JNI_OK) {
    clearException(env);
    return HostReply::failed();
  }
  std::vector<jvalue> args;
  HostReply reply = toJvalues(env, arguments, args)
                        ? callStatic(env, cls, id, signature.result, args.empty() ? nullptr : args.data())
                        : HostReply::failed();
  // Making a text argument may have left an exception pending, which must not reach the next JNI
  // call.
  clearException(env);
  env->PopLocalFrame(nullptr);
  return reply;
}

// Attaching the same JVM again keeps the transport with its filled caches, and only installs it
// anew.
void attachHostJavaVM(JavaVM* vm) {
  // A process has one JVM; should another ever come, the old transport is left as it is.
  if (!g_transport || g_transport->getJavaVM() != vm) g_transport = new JvmHostTransport(vm);
  JniHelpers::setTransport(g_transport);
}
