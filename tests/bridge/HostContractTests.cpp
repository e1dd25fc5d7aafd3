// The contract between the core and the stand-in host, checked with a real JVM: the
// host-call table against the Java classes, the native entry points against the Java
// declarations and the core library's exports, and values and answers crossing both ways.

#include <gmock/gmock.h>
#include <jni.h>

#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bridge/HostCalls.h"
#include "bridge/JavaStrings.h"
#include "bridge/JniHelpers.h"
#include "bridge/JvmHostTransport.h"
#include "bridge/PlatformManager.h"
#include "bridge/inbound/HostGameLoop.h"
#include "bridge/inbound/NativeEntryPoints.h"
#include "bridge/inbound/NetworkTime.h"
#include "bridge/inbound/ServiceStep.h"
#include "contest/ContestRecord.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "kit/GamePlayScene.h"
#include "kit/StaticLoaders.h"
#include "support/GameFixture.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// The two tests that compare Java's method lists with the core's tables walk this list, so a host
// class left out of it escapes the check for Java methods that the core doesn't know.
const char* const kHostClasses[] = {
    HostClass::ParseManager,  HostClass::SocialManager,      HostClass::Scorvia,
    HostClass::ParseReceiver, HostClass::ScorviaApplication, HostClass::VungleHelper};

JavaVM* g_vm = nullptr;
// Belongs to the thread that created the JVM, which is the one the tests run on. A JNIEnv is valid
// on its own thread only, so it must not be handed to another.
JNIEnv* g_env = nullptr;
// Kept from start-up, because registration happens once, before any test runs;
// NativesDeclaredByTheHostAreExactlyTheCoresEntryPoints reports what is in it.
std::vector<std::string> g_registerFailures;

// One JVM for the whole program: a process can create only one.
class JvmEnvironment : public testing::Environment {
 public:
  // The order matters: the JVM must exist before the bridge can be attached to it, and the natives
  // must be registered before a test calls Java code that enters the core.
  void SetUp() override {
    // The first option points into this string rather than holding a copy, so the string must stay
    // alive and unchanged until JNI_CreateJavaVM has returned.
    std::string classPath = std::string("-Djava.class.path=") + SCORVIA_HOST_JAR + ":" + SCORVIA_PROBE_JAR;
    // -Xcheck:jni makes the JVM check the JNI calls made here and in the bridge, and -Xrs keeps it
    // from taking over some of the process's signals.
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the JVM doesn't know makes creation fail, instead of leaving the tests to run
    // without it.
    args.ignoreUnrecognized = JNI_FALSE;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
    attachHostJavaVM(g_vm);
    g_registerFailures = registerNativeEntryPoints(g_env);
  }
};
// Registered during static initialisation, so googletest knows of it before the tests start, but
// SetUp itself runs only with the test run. Googletest owns the object and deletes it.
const testing::Environment* const g_jvmEnvironment = testing::AddGlobalTestEnvironment(new JvmEnvironment);

class HostContractTest : public testsupport::GameTest {
 protected:
  // Runs the game's set-up first, then opens a local reference frame that TearDown closes. The JVM
  // and its Java statics last from test to test, so what they keep has to be reset here.
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_NE(g_env, nullptr) << "no JVM";
    // This thread never returns to Java, so each test frees its own local references.
    ASSERT_EQ(g_env->PushLocalFrame(256), JNI_OK);
    attachHostJavaVM(g_vm);
    // Clearing comes last, so calls made by the game's own set-up are not in the log. Tests that
    // compare the whole list of calls, or read a call by its index, rely on that.
    callStatic("com/quillo/host/HostCallLog", "clear", "()V");
  }
  // Looks for a pending exception before clearing it, so it is reported against the test that left
  // it and doesn't reach the next one. Popping the frame then frees the local references the test
  // still holds.
  void TearDown() override {
    EXPECT_FALSE(g_env->ExceptionCheck()) << "a Java exception was left pending";
    g_env->ExceptionClear();
    g_env->PopLocalFrame(nullptr);
    GameTest::TearDown();
  }

  // Takes the slash-separated form of the name. An absent class gives null with the Java exception
  // already cleared, so callers test the pointer; a class that is found comes back as a local
  // reference that lasts until TearDown.
  static jclass findClass(const char* classPath) {
    jclass cls = g_env->FindClass(classPath);
    if (g_env->ExceptionCheck()) g_env->ExceptionClear();
    return cls;
  }

  // A static call from C++ into Java, the way the host's own code would run.
  template <class... A>
  static jobject callStatic(const char* classPath, const char* name, const char* signature, A... args) {
    jclass cls = findClass(classPath);
    if (!cls) return nullptr;
    jmethodID id = g_env->GetStaticMethodID(cls, name, signature);
    if (!id) {
      // A failed lookup leaves NoSuchMethodError pending, and most JNI calls are not allowed until
      // it is cleared.
      g_env->ExceptionClear();
      ADD_FAILURE() << "no " << classPath << "." << name << signature;
      return nullptr;
    }
    // The last character of a signature tells a void result from the rest: "(I)V" ends in V,
    // "()Ljava/lang/String;" in a semicolon. Whatever isn't V is called as returning an object, so
    // methods returning an int or a boolean can't go through here; the tests call those through
    // JNI directly.
    char result = std::string(signature).back();
    jobject answer = nullptr;
    if (result == 'V') {
      // JNI takes these as C variadic arguments, so the compiler doesn't compare them with the
      // signature. Each must already have the right JNI type; a float is promoted to double on the
      // way, which is what JNI expects.
      g_env->CallStaticVoidMethod(cls, id, args...);
    } else {
      answer = g_env->CallStaticObjectMethod(cls, id, args...);
    }
    // A Java exception becomes a test failure here and is cleared, so the test can go on making
    // JNI calls after it.
    if (g_env->ExceptionCheck()) {
      g_env->ExceptionDescribe();
      g_env->ExceptionClear();
      ADD_FAILURE() << classPath << "." << name << " threw";
    }
    return answer;
  }

  // These read a Java answer and free its local reference.
  static std::vector<std::string> texts(jobject array) {
    auto list = javastrings::toUtf8List(g_env, static_cast<jobjectArray>(array));
    // The C++ copy is complete by now. Freeing the array at once keeps loops such as the one in
    // hostCallNames from holding every answer until the end of the test. A null array gives an
    // empty list.
    if (array) g_env->DeleteLocalRef(array);
    return list;
  }
  static std::string text(jobject string) {
    auto utf8 = javastrings::toUtf8(g_env, static_cast<jstring>(string));
    if (string) g_env->DeleteLocalRef(string);
    return utf8;
  }
  static jstring java(const std::string& text) { return javastrings::toJava(g_env, text); }

  // "name signature" of the host class's public static methods, native or not.
  static std::set<std::string> javaMethods(const char* classPath, bool natives) {
    // The probe gives each method as one text in the form that tableMethods and entryPointMethods
    // build, so the sets compare directly. A set is used because Java promises no order for the
    // methods of a class.
    auto list = texts(callStatic("com/quillo/hosttest/ContractProbe", "staticMethods",
                                 "(Ljava/lang/String;Z)[Ljava/lang/String;", java(classPath),
                                 natives ? JNI_TRUE : JNI_FALSE));
    return {list.begin(), list.end()};
  }

  // Element 0 is the class path, element 1 the method name, and the arguments follow as text. A
  // call with three arguments thus has five elements.
  static std::vector<std::string> lastHostCall() {
    return texts(callStatic("com/quillo/hosttest/ContractProbe", "lastCall", "()[Ljava/lang/String;"));
  }

  // The method names of the calls the host has seen, oldest first.
  static std::vector<std::string> hostCallNames() {
    jclass log = findClass("com/quillo/host/HostCallLog");
    // Called directly because callStatic handles only void and object results.
    jint count = g_env->CallStaticIntMethod(log, g_env->GetStaticMethodID(log, "count", "()I"));
    if (g_env->ExceptionCheck()) return {};
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    for (jint i = 0; i < count; ++i) {
      // Element 1 of a logged call is the method name. With at(), a call logged with fewer
      // elements throws instead of reading past the end.
      names.push_back(
          texts(callStatic("com/quillo/host/HostCallLog", "call", "(I)[Ljava/lang/String;", i)).at(1));
    }
    return names;
  }
};

// Builds the core's side of the comparison with javaMethods(cls, false). A class without rows
// gives an empty set, which matches only a Java class without public static methods of its own
// that are not native.
std::set<std::string> tableMethods(const char* classPath) {
  std::set<std::string> methods;
  for (const HostMethodInfo& m : HostCalls::all()) {
    // Compared as text, since both paths are C strings and equal texts need not share an address.
    if (std::string(m.classPath) == classPath) methods.insert(std::string(m.name) + " " + m.signature);
  }
  return methods;
}

// The inbound counterpart of tableMethods, matched against javaMethods(cls, true).
std::set<std::string> entryPointMethods(const char* classPath) {
  std::set<std::string> methods;
  for (const NativeEntryPoint& e : nativeEntryPoints()) {
    if (std::string(e.classPath) == classPath) methods.insert(std::string(e.name) + " " + e.signature);
  }
  return methods;
}

// The exported C name of a native method by the JNI rule (our names are plain ASCII).
std::string jniExportName(const std::string& classPath, const std::string& method) {
  // A slash becomes an underscore, so an underscore already in a name has to become "_1" to stay
  // distinct: "a/b_c" with method "run" gives "Java_a_b_1c_run". No argument types are added, so
  // two natives that overload one name would get the same result.
  std::string name = "Java_";
  auto mangle = [&](const std::string& part) {
    for (char c : part) {
      if (c == '/') {
        name += '_';
      } else if (c == '_') {
        name += "_1";
      } else {
        name += c;
      }
    }
  };
  mangle(classPath);
  name += '_';
  mangle(method);
  return name;
}

// ---- the outbound table ------------------------------------------------------------------

TEST_F(HostContractTest, EveryTableRowIsAStaticMethodOfTheStandInHost) {
  // Collected rather than asserted row by row, so one run names every row that doesn't resolve.
  std::vector<std::string> unresolved;
  std::set<std::pair<std::string, std::string>> seen;
  for (const HostMethodInfo& m : HostCalls::all()) {
    // The signature is not part of the key, so two rows for one class and name count as a repeat
    // even when their arguments differ.
    EXPECT_TRUE(seen.insert({m.classPath, m.name}).second) << "twice in the table: " << m.name;
    jclass cls = findClass(m.classPath);
    jmethodID id = cls ? g_env->GetStaticMethodID(cls, m.name, m.signature) : nullptr;
    if (g_env->ExceptionCheck()) g_env->ExceptionClear();
    if (!id) unresolved.push_back(std::string(m.classPath) + "." + m.name + " " + m.signature);
  }
  EXPECT_THAT(unresolved, IsEmpty());
}

TEST_F(HostContractTest, EveryServiceOfTheStandInHostIsATableRow) {
  // Set equality works both ways: a public Java method without a row fails as well as a row whose
  // signature has drifted from Java's.
  for (const char* cls : kHostClasses) EXPECT_EQ(javaMethods(cls, false), tableMethods(cls)) << cls;
}

// The step a fixed-step game asks of the host's contest service is the desktop host's own
// call, outside the table; it is there with the signature the core calls it by, and without
// a running service it does nothing and faults nothing.
TEST_F(HostContractTest, TheServiceStepBetweenFramesIsAStaticMethodOfTheHostsService) {
  const HostMethodInfo& step = servicestep::kBetweenGameFrames.info();
  jclass cls = findClass(step.classPath);
  ASSERT_NE(cls, nullptr);
  EXPECT_NE(g_env->GetStaticMethodID(cls, step.name, step.signature), nullptr);
  if (g_env->ExceptionCheck()) g_env->ExceptionClear();
  const size_t faults = JniHelpers::contractFaultCount();
  // The first call fetches the step and the second runs it. The fault count is compared with the
  // one taken just before, so only faults of the step itself matter.
  hostServiceStep()();
  EXPECT_EQ(JniHelpers::contractFaultCount(), faults);
}

// Builds the arguments from each row's own signature, so a new row is covered without a change
// here. The values depend on the position, which lets the log show arguments that arrive swapped.
TEST_F(HostContractTest, EveryRowCalledWithItsArgumentShapeReachesJavaWithItsValues) {
  for (const HostMethodInfo& m : HostCalls::all()) {
    HostSignature signature = parseHostSignature(m.signature);
    ASSERT_TRUE(signature.valid) << m.name;
    std::vector<HostValue> arguments;
    std::vector<std::string> expected = {m.classPath, m.name};
    for (size_t i = 0; i < signature.arguments.size(); ++i) {
      int k = static_cast<int>(i);
      switch (signature.arguments[i]) {
        case HostKind::Int:
          // Position 0 gives -7 and position 2 gives -2007.
          arguments.emplace_back(-1000 * k - 7);
          expected.push_back(std::to_string(-1000 * k - 7));
          break;
        case HostKind::Float:
          // A quarter is exact in binary, so Java prints 1.25 for position 1 with no rounding
          // digits, and the expected text can be built by hand.
          arguments.emplace_back(static_cast<float>(k) + 0.25f);
          expected.push_back(std::to_string(k) + ".25");
          break;
        case HostKind::Bool:
          arguments.emplace_back(k % 2 == 0);
          expected.push_back(k % 2 == 0 ? "true" : "false");
          break;
        default:
          // The text ends in a three-byte and a four-byte UTF-8 character; the second needs a
          // surrogate pair in Java, so a conversion that handles only short characters would show
          // up.
          arguments.emplace_back("arg " + std::to_string(k) + " \xE2\x82\xB9\xF0\x9F\x8E\xB2");
          expected.push_back(std::get<std::string>(arguments.back()));
      }
    }
    HostReply reply = JniHelpers::invoke(m, arguments);
    EXPECT_EQ(reply.status, HostReply::Status::Done) << m.name;
    // The value must have the kind of the row's declared result, so a caller can read it as that
    // kind.
    EXPECT_EQ(hostKindOf(reply.value), signature.result) << m.name;
    EXPECT_EQ(lastHostCall(), expected) << m.name;
  }
  EXPECT_THAT(JniHelpers::contractFaults(), IsEmpty());
}

// The stand-in host's call log keeps the latest calls and only the start of a long text,
// so a long-running game with large answers cannot grow it without limit.
TEST_F(HostContractTest, TheHostCallLogStaysBounded) {
  const std::string huge(100000, 'z');
  JniHelpers::jniCommonVoidCall(HostCalls::setSocialInfo, huge, "short", 5);
  const std::vector<std::string> call = lastHostCall();
  ASSERT_EQ(call.size(), 5u);
  // Element 2 is the first argument. It must keep its first 1000 characters, and the 14 characters
  // at its end must give the full length; the bound of 1100 leaves room for that note.
  EXPECT_LE(call[2].size(), 1100u);
  EXPECT_EQ(call[2].rfind(std::string(1000, 'z'), 0), 0u);
  EXPECT_EQ(call[2].substr(call[2].size() - 14), "(100000 chars)");
  EXPECT_EQ(call[3], "short");

  // With the huge call before them these make 1201 calls, of which the log keeps 1000. The huge
  // call and those numbered 0 to 199 drop out, so the oldest one left carries 200.
  for (int i = 0; i < 1200; ++i) JniHelpers::jniCommonVoidCall(HostCalls::setSocialInfo, "", "", i);
  const std::vector<std::string> names = hostCallNames();
  EXPECT_EQ(names.size(), 1000u);
  EXPECT_EQ(texts(callStatic("com/quillo/host/HostCallLog", "call", "(I)[Ljava/lang/String;", 0)).back(),
            "200")
      << "the oldest calls go first";
}

TEST_F(HostContractTest, EdgeValuesCrossUnchanged) {
  JniHelpers::jniCommonVoidCall(HostCalls::setSocialInfo, "", "Zo\xC3\xAB \xF0\x9F\x8E\xB2", INT_MIN);
  EXPECT_THAT(lastHostCall(), ElementsAre(HostClass::ParseManager, "setSocialInfo", "",
                                          "Zo\xC3\xAB \xF0\x9F\x8E\xB2", std::to_string(INT_MIN)));
  // The length is given because the text holds a zero byte; built from the plain literal, the
  // string would end after "a". The byte has to survive the trip into Java and back.
  JniHelpers::jniCommonVoidCall(HostCalls::submitEventScore, std::string("a\0b", 3), -0.5f, INT_MAX);
  EXPECT_THAT(lastHostCall(), ElementsAre(HostClass::ParseManager, "submitEventScore", std::string("a\0b", 3),
                                          "-0.5", std::to_string(INT_MAX)));
  // A byte that is not valid UTF-8 arrives as the replacement character U+FFFD, and the text
  // around it is kept. The number is the largest finite float, which Java prints in its own
  // exponent form.
  JniHelpers::jniCommonVoidCall(HostCalls::fetchMyEventRank, "bad \xFF byte", 3.4028235e38f);
  EXPECT_THAT(lastHostCall(), ElementsAre(HostClass::ParseManager, "fetchMyEventRank",
                                          "bad \xEF\xBF\xBD byte", "3.4028235E38"));
  JniHelpers::jniCommonVoidCall(HostCalls::setADColonyVideoEnable, false);
  EXPECT_THAT(lastHostCall(), ElementsAre(HostClass::Scorvia, "setADColonyVideoEnable", "false"));
}

TEST_F(HostContractTest, BridgeStartsUpAgainstTheStandInHost) {
  PlatformManager& pm = *PlatformManager::getInstance();
  EXPECT_EQ(pm.getParseObjectID(), "");
  EXPECT_EQ(pm.getMaxCustomItemCount(), 10000);
  EXPECT_TRUE(pm.isStencilCapable());
  EXPECT_TRUE(pm.isNetworkAvailable());
  EXPECT_TRUE(pm.addContactsToWhatsApp());
  EXPECT_FALSE(pm.IsAdVideoAvailable());
  // The log is exact in both content and order. Its last four names answer the four questions from
  // isStencilCapable on, one call each; the first four were made before those, while getting the
  // manager and its first two values.
  EXPECT_THAT(hostCallNames(),
              ElementsAre("GetTime", "getParseObjectID", "setWritablePath", "initializeParseInstallation",
                          "checkStencilCapability", "isNetworkAvailable", "AddContactsToWhatsApp",
                          "isAdVideoAvailable"));
  EXPECT_THAT(JniHelpers::contractFaults(), IsEmpty());
}

TEST_F(HostContractTest, MissingOrThrowingHostMethodsGiveDefaultsAndAreCounted) {
  // Covers a missing method, a missing class, other arguments and another result type. JNI looks a
  // method up by its full signature, so the last two count as missing although the name exists.
  const HostMethodInfo absent[] = {
      {HostClass::ParseManager, "noSuchMethod", "()V"},
      {"com/quillo/NoSuchClass", "GetTime", "()V"},
      {HostClass::ParseManager, "GetTime", "(I)V"},  // exists, with another signature
      {HostClass::ParseManager, "getParseObjectID", "()Z"},
  };
  for (const HostMethodInfo& m : absent) {
    std::vector<HostValue> arguments;
    // The row that takes an int is given one, so its arguments fit its signature and the lookup in
    // Java is what fails.
    if (std::string(m.signature) == "(I)V") arguments.emplace_back(1);
    EXPECT_EQ(JniHelpers::invoke(m, arguments).status, HostReply::Status::Missing) << m.name;
  }
  HostReply threw = JniHelpers::invoke({"com/quillo/hosttest/ContractProbe", "fail", "()V"}, {});
  EXPECT_EQ(threw.status, HostReply::Status::Failed);
  // invoke has to clear the Java exception itself; left pending, it would upset the next JNI call.
  EXPECT_FALSE(g_env->ExceptionCheck());
  // Four missing methods and one that threw make five faults.
  EXPECT_EQ(JniHelpers::contractFaultCount(), std::size(absent) + 1);
}

// ---- the inbound entry points ------------------------------------------------------------

TEST_F(HostContractTest, NativesDeclaredByTheHostAreExactlyTheCoresEntryPoints) {
  EXPECT_THAT(g_registerFailures, IsEmpty());
  // A native declared in Java without an entry point in the core would fail only when called, with
  // an UnsatisfiedLinkError; comparing the sets finds it beforehand.
  for (const char* cls : kHostClasses) EXPECT_EQ(javaMethods(cls, true), entryPointMethods(cls)) << cls;
}

TEST_F(HostContractTest, TheCoreLibraryExportsExactlyTheEntryPoints) {
  // JNI_OnLoad is looked up by the JVM when it loads the library and belongs to no class, so it is
  // added by hand.
  std::set<std::string> expected = {"JNI_OnLoad"};
  for (const NativeEntryPoint& e : nativeEntryPoints()) expected.insert(jniExportName(e.classPath, e.name));

  // Lists the defined dynamic symbols, the ones a JVM can look up. The posix format puts the
  // symbol name first on each line, so the text before the first space is the name.
  std::string command = std::string(SCORVIA_NM) + " -D --defined-only --format=posix " + SCORVIA_CORE_LIBRARY;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> exported;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string symbol(line, std::string(line).find(' '));
    // Other exported symbols are passed over; only names that JNI would look for are compared.
    if (symbol.rfind("Java_", 0) == 0 || symbol == "JNI_OnLoad") exported.insert(symbol);
  }
  // Checked so that a failing tool is reported as such, not just as a list of missing exports.
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(exported, expected);
}

TEST_F(HostContractTest, NetworkTimeTextIsConvertedAndAppliedOnTheNextFrame) {
  struct Case {
    const char* text;  // null: a null Java string
    uint64_t millis;
  };
  // Null and text that is not a number both come out as 0. The last case ends in 999 to show that
  // the milliseconds are kept and not cut to whole seconds.
  for (const Case& c : {Case{"1767225600000", 1767225600000ull}, Case{nullptr, 0}, Case{"soon", 0},
                        Case{"1767225600999", 1767225600999ull}}) {
    // Without the reset, the time from the case before would still be there and the check before
    // the step would fail.
    NetworkTime::resetLastPassed();
    jstring time = c.text ? java(c.text) : static_cast<jstring>(nullptr);
    callStatic(HostClass::ParseManager, "setNetworkTime", "(Ljava/lang/String;)V", time);
    EXPECT_EQ(NetworkTime::lastPassedMillis(), 0u) << "not before the next frame";
    step();
    EXPECT_EQ(NetworkTime::lastPassedMillis(), c.millis) << (c.text ? c.text : "null");
  }
}

TEST_F(HostContractTest, AnswerFromAHostThreadRunsOnTheGameThreadInTheNextFrame) {
  callStatic("com/quillo/hosttest/ContractProbe", "answerFromHostThread", "(Ljava/lang/String;)V",
             java("1767225612345"));
  // Still 0 although the answer has been given: it comes in on a Java thread, where game state
  // must not be touched, and waits until step() runs a frame.
  EXPECT_EQ(NetworkTime::lastPassedMillis(), 0u);
  step();
  EXPECT_EQ(NetworkTime::lastPassedMillis(), 1767225612345ull);
}

TEST_F(HostContractTest, ListQueriesAnswerJsonOrEmptyText) {
  // The two kinds of empty answer differ: the booster list keeps its JSON wrapper, while the ended
  // lists give an empty text.
  EXPECT_EQ(text(callStatic(HostClass::ParseManager, "GetBoosterList", "()Ljava/lang/String;")),
            R"({"friendList":[]})");
  EXPECT_EQ(text(callStatic(HostClass::ParseManager, "GetDayEndedList", "()Ljava/lang/String;")), "");
  EXPECT_EQ(text(callStatic(HostClass::ParseManager, "GetMonthEndedList", "()Ljava/lang/String;")), "");
}

TEST_F(HostContractTest, IgnoredEntryPointsAcceptAnyValues) {
  // The cast makes sure a full 64-bit jlong goes into the variadic call, as the J in the signature
  // requires.
  callStatic(HostClass::ParseManager, "setNetworkTimeLong", "(J)V", static_cast<jlong>(1767225600000));
  callStatic(HostClass::ParseManager, "setParseObjectID", "(Ljava/lang/String;)V", java("x"));
  callStatic(HostClass::ParseManager, "callBackAfterHandlingSocialFeedback", "(ILjava/lang/String;)V", 3,
             static_cast<jstring>(nullptr));
  callStatic(HostClass::SocialManager, "callBackFromFB", "(Ljava/lang/String;)V",
             static_cast<jstring>(nullptr));
  step();
  // A frame has run, so a queued effect would show by now. The time and the object id are
  // unchanged although both were sent values.
  EXPECT_EQ(NetworkTime::lastPassedMillis(), 0u);
  EXPECT_EQ(PlatformManager::getInstance()->getParseObjectID(), "");
}

TEST_F(HostContractTest, TheActivitysRunEntryHandsItsArgumentsToTheGameLoop) {
  std::vector<std::vector<std::string>> runs;
  setHostGameLoop([&](const std::vector<std::string>& args) {
    runs.push_back(args);
    // Distinct from both 0 and the 1 that is returned when no loop is set, so it can only have
    // come from this function.
    return 7;
  });
  jclass activity = findClass(HostClass::Scorvia);
  ASSERT_NE(activity, nullptr);
  jmethodID run = g_env->GetStaticMethodID(activity, "nativeRunGameLoop", "([Ljava/lang/String;)I");
  ASSERT_NE(run, nullptr);
  // Element 1 is never set and stays null; it must reach the loop as an empty text, so the
  // arguments after it keep their places.
  jobjectArray args = g_env->NewObjectArray(3, findClass("java/lang/String"), nullptr);
  g_env->SetObjectArrayElement(args, 0, java("--frames"));
  g_env->SetObjectArrayElement(args, 2, java("caf\xC3\xA9"));
  EXPECT_EQ(g_env->CallStaticIntMethod(activity, run, args), 7) << "the loop's exit status";
  EXPECT_FALSE(g_env->ExceptionCheck());
  EXPECT_EQ(g_env->CallStaticIntMethod(activity, run, static_cast<jobjectArray>(nullptr)), 7);
  EXPECT_FALSE(g_env->ExceptionCheck());
  // The function holds a reference to the local runs, so it must be removed before the test
  // returns. The call after it then shows the answer without a loop.
  setHostGameLoop(nullptr);
  EXPECT_EQ(g_env->CallStaticIntMethod(activity, run, static_cast<jobjectArray>(nullptr)), 1) << "no loop";
  EXPECT_FALSE(g_env->ExceptionCheck());
  // Two runs, not three: the call made with no loop set ran nothing. The null array arrived as an
  // empty list.
  EXPECT_THAT(runs, ElementsAre(ElementsAre("--frames", "", "caf\xC3\xA9"), IsEmpty()));
}

TEST_F(HostContractTest, JavaStringsConvertSafely) {
  EXPECT_EQ(javastrings::toUtf8(g_env, nullptr), "");

  // The two halves of one surrogate pair with a letter between them, so neither has its partner
  // and each is replaced by U+FFFD on its own.
  const jchar lone[] = {'a', 0xD83C, 'b', 0xDFB2};
  jstring withLoneSurrogates = g_env->NewString(lone, 4);
  // The literal is split because a hex escape takes in every hex digit that follows, and the
  // letter b is one.
  EXPECT_EQ(javastrings::toUtf8(g_env, withLoneSurrogates),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");

  jstring dice = java("\xF0\x9F\x8E\xB2");
  EXPECT_EQ(g_env->GetStringLength(dice), 2) << "one character outside the basic plane, as a pair";
  EXPECT_EQ(javastrings::toUtf8(g_env, dice), "\xF0\x9F\x8E\xB2");

  // One character over the limit gives an empty text, not a shortened one; a list over its limit,
  // further down, is cut instead.
  std::u16string huge(static_cast<size_t>(javastrings::kMaxTextLength) + 1, u'x');
  jstring tooLong =
      g_env->NewString(reinterpret_cast<const jchar*>(huge.data()), static_cast<jsize>(huge.size()));
  EXPECT_EQ(javastrings::toUtf8(g_env, tooLong), "");

  jobjectArray list = g_env->NewObjectArray(3, findClass("java/lang/String"), nullptr);
  g_env->SetObjectArrayElement(list, 0, java("a"));
  // The string can be used again because toUtf8 leaves its argument's reference alone; text()
  // would have freed it. Element 1 stays null and must come back as an empty text in its place.
  g_env->SetObjectArrayElement(list, 2, dice);
  EXPECT_THAT(javastrings::toUtf8List(g_env, list), ElementsAre("a", "", "\xF0\x9F\x8E\xB2"));
  EXPECT_THAT(javastrings::toUtf8List(g_env, nullptr), IsEmpty());

  // The last argument fills every element with the same string, so the last one kept can be
  // checked too.
  jobjectArray longList =
      g_env->NewObjectArray(javastrings::kMaxArrayLength + 10, findClass("java/lang/String"), java("x"));
  const std::vector<std::string> kept = javastrings::toUtf8List(g_env, longList);
  EXPECT_EQ(kept.size(), static_cast<size_t>(javastrings::kMaxArrayLength)) << "only the first elements";
  EXPECT_EQ(kept.back(), "x");
}

// The service's answers through the Java declarations into the contest record: each takes
// effect on the next frame, and the 35 values arrive in their places either way.
class ServiceAnswerContractTest : public HostContractTest {
 protected:
  void SetUp() override {
    HostContractTest::SetUp();
    record.initContestRecord();
  }
  // Positions carry the meaning in fetchInitialRecords2, so each value goes to its own index and
  // an empty one is stored as an empty string, not null.
  jobjectArray javaTexts(const std::vector<std::string>& values) {
    jobjectArray array =
        g_env->NewObjectArray(static_cast<jsize>(values.size()), findClass("java/lang/String"), nullptr);
    for (size_t i = 0; i < values.size(); ++i) {
      jstring element = java(values[i]);
      g_env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
      // The array keeps its own reference to the element, so the local one can go at once and a
      // long list doesn't pile them up.
      g_env->DeleteLocalRef(element);
    }
    return array;
  }
  ContestRecord record;
};

TEST_F(ServiceAnswerContractTest, IdentityLimitsAndRanksArriveOnTheNextFrame) {
  PlatformManager* platform = PlatformManager::getInstance();
  callStatic(HostClass::ParseManager, "GetObjectIDParse", "(Ljava/lang/String;)V", java("objA1"));
  callStatic(HostClass::ParseManager, "setInstallationID", "(Ljava/lang/String;)V", java("inst9"));
  callStatic(HostClass::ParseManager, "setMaxLimitforGroup", "(I)V", 25);
  // Ranks cross as floats, by the F in the signature, and are read back as whole numbers.
  callStatic(HostClass::ParseManager, "ranksFetchedCallbackDaily", "(F)V", 4.0f);
  callStatic(HostClass::ParseManager, "ranksFetchedCallbackMonthly", "(F)V", 17.0f);
  EXPECT_EQ(platform->getParseObjectID(), "") << "not before the next frame";
  step();
  EXPECT_EQ(platform->getParseObjectID(), "objA1");
  EXPECT_EQ(platform->getParseInstallationID(), "inst9");
  EXPECT_EQ(platform->getmaxUserInGroup(), 25);
  EXPECT_EQ(record.getDailyRank(), 4);
  EXPECT_EQ(record.getMonthlyRank(), 17);

  // A text far longer than any id is no id.
  callStatic(HostClass::ParseManager, "GetObjectIDParse", "(Ljava/lang/String;)V",
             java(std::string(4000, 'x')));
  callStatic(HostClass::ParseManager, "setInstallationID", "(Ljava/lang/String;)V",
             static_cast<jstring>(nullptr));
  step();
  // The two refusals differ: an overlong object id leaves the earlier one standing, while a null
  // installation id replaces the earlier one with an empty text.
  EXPECT_EQ(platform->getParseObjectID(), "objA1");
  EXPECT_EQ(platform->getParseInstallationID(), "");
}

TEST_F(ServiceAnswerContractTest, ScoreAnswerAndPeriodicCheckArriveWithTheirValues) {
  // Sets the day and month that the periodic check below passes as its last two values, so it
  // reports the day the record already has.
  record.setCurrentGameDay(27);
  record.setCurrentGameMonth(3);
  // The totals come as JSON strings, so "310" has to be turned into the number 310.
  callStatic(HostClass::ParseManager, "registerSocialComponentCallback",
             "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", 46, static_cast<jstring>(nullptr),
             static_cast<jstring>(nullptr),
             java(R"({"UpdatedUserScore":[{"DAILY_SCORE":"310","MONTHLY_SCORE":"1200","USER_LEVEL":"3"}]})"));
  // The four values after the boolean are the friend boost, its upper limit, the moves allowed and
  // the points per combo; they differ, so a swap would show.
  callStatic(HostClass::ParseManager, "fetchBasicGameData", "(IFZIIIIII)V", 0, 1.0f, JNI_FALSE, 9, 45, 8, 15,
             27, 3);
  step();
  EXPECT_EQ(record.getDailyTotalScore(), 310);
  EXPECT_EQ(record.getMonthlyTotalScore(), 1200);
  EXPECT_EQ(record.getFriendBoostPercent(), 9);
  EXPECT_EQ(record.getMaxFriendBoosterPerc(), 45);
  EXPECT_EQ(GamePlayScene::getNumMovedAllowed(), 8);
  EXPECT_EQ(GamePlayScene::getPointPerCombo(), 15);
}

TEST_F(ServiceAnswerContractTest, StartOfDayArrivesAsValuesOrAsTexts) {
  const char* const boosters = R"({"SCORVIA_BOOSTERS":[{"NAME":"Luck","MULTIPLIER":2000}]})";
  // The signature must match the Java declaration letter for letter. The 35 arguments are counted
  // from 0, and the array form below uses the same positions: the lucky numbers are at 11, the day
  // at 25 and the month at 29.
  callStatic(
      HostClass::ParseManager, "fetchInitialRecords",
      "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ZI"
      "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIIIIIFLjava/lang/String;"
      "Ljava/lang/String;IIIIILjava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;"
      "Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;)V",
      48, java("u2"), java("u3"), java(""), java(""), java(""), JNI_FALSE, 12, java("[5,10]"), java("Rules"),
      java(""), java("[1234]"), 7, 100, 6, 16, 17, 18, 0.5f, java(""), java(""), 35, 500, 5000, 50, 27,
      java("[3,4,5]"), java("https://store.example"), java("https://update.example"), 3, java("u31"),
      java(boosters), 4, java("[100]"), java(""));
  step();
  EXPECT_EQ(GamePlayScene::getPointPerCombo(), 12);
  EXPECT_EQ(GamePlayScene::getNumMovedAllowed(), 6);
  EXPECT_EQ(record.getFriendBoostPercent(), 7);
  EXPECT_EQ(record.getMinimumRechargeClaim(), 100);
  EXPECT_EQ(record.getMaxFriendBoosterPerc(), 35);
  EXPECT_EQ(record.getDailyWinnerPriceAmount(), 500);
  EXPECT_EQ(record.getMonthlyWinnerPriceAmount(), 5000);
  EXPECT_EQ(record.getLuckyWinnerPriceAmount(), 50);
  EXPECT_EQ(record.getCurrentGameDay(), 27);
  EXPECT_EQ(record.getCurrentGameMonth(), 3);
  EXPECT_EQ(record.getGameRulesText(), "Rules");
  EXPECT_THAT(record.LuckyNumbers, ElementsAre(1234));
  EXPECT_EQ(record.PowerUpValues.size(), 3u);
  EXPECT_EQ(record.getBoosters()[0]->getName(), "Luck");
  EXPECT_EQ(PlatformManager::getInstance()->getmaxGroupVal(), 4);
  // The store address gets a suffix joined to its end, while the update address is kept as sent.
  EXPECT_EQ(StaticLoaders::playStoreURL, "https://store.example&store=tarnly");
  EXPECT_EQ(StaticLoaders::updateGameURL, "https://update.example");
  // The version is not one of the values passed in; it must equal what the core itself answers to
  // Java.
  EXPECT_EQ(record.getAppVersionLocal(),
            text(callStatic(HostClass::ParseManager, "getAppVersionPackage", "()Ljava/lang/String;")));

  // Positions not set here stay empty texts, and the full array of 35 is still accepted.
  std::vector<std::string> texts(35);
  texts[0] = "48";
  texts[11] = "[42,43]";
  texts[25] = "28";
  texts[29] = "4";
  callStatic(HostClass::ParseManager, "fetchInitialRecords2", "([Ljava/lang/String;)V", javaTexts(texts));
  // A short array is no answer.
  callStatic(HostClass::ParseManager, "fetchInitialRecords2", "([Ljava/lang/String;)V",
             javaTexts({"48", "", "", "", "", "", "false", "99"}));
  step();
  EXPECT_THAT(record.LuckyNumbers, ElementsAre(42, 43));
  EXPECT_EQ(record.getCurrentGameDay(), 28);
  EXPECT_EQ(record.getCurrentGameMonth(), 4);
  // Position 7 was empty in the full array, which reads as 0. The short array has 99 there, so a
  // 99 here would mean it had been accepted.
  EXPECT_EQ(GamePlayScene::getPointPerCombo(), 0);
}

TEST_F(ServiceAnswerContractTest, ListQueriesAnswerTheRecordsLists) {
  engine::Dictionary* friendEntry = engine::Dictionary::create();
  friendEntry->setObject(engine::String::create("Asha"), "USER_NAME");
  record.FriendsInfoList->addObject(friendEntry);
  record.setBlockUserVector({"o1", "o2"});
  const std::string friends =
      text(callStatic(HostClass::ParseManager, "GetFriendList", "()Ljava/lang/String;"));
  // Only the start and one member are compared, so the layout of the rest may change. The member's
  // text includes the tab that the printer puts after the colon.
  EXPECT_EQ(friends.rfind(R"({"friendList":[{)", 0), 0u) << friends;
  EXPECT_NE(friends.find(R"("USER_NAME":	"Asha")"), std::string::npos) << friends;
  // The block list is plain text in brackets, with no quotes around the ids, so it can't be read
  // back as JSON.
  EXPECT_EQ(text(callStatic(HostClass::ParseManager, "GetBlockUserList", "()Ljava/lang/String;")), "[o1,o2]");
  EXPECT_EQ(text(callStatic(HostClass::ParseManager, "GetRuleList", "()Ljava/lang/String;")), "");
}

}  // namespace
