#pragma once
// The native methods the core exports to the host, named by the JNI rule from the host
// class and method. The host may call them from any thread: each converts its Java
// values at once (a null string is an empty text) and does its work on the game thread,
// at the start of the next frame. Entry points that return a value answer at once and
// must be called on the game thread.

#include <jni.h>

#include <string>
#include <vector>

struct NativeEntryPoint {
  const char* classPath;
  const char* name;
  std::string signature;  // derived from the C function's parameter types
  void* function;
};

// Every exported entry point.
const std::vector<NativeEntryPoint>& nativeEntryPoints();

// Registers every entry point with the JVM, class by class. A JVM that this program
// created does not look up the program's own exports, so it needs this. Returns a line
// for each class that failed (missing class, or a declaration that does not match).
std::vector<std::string> registerNativeEntryPoints(JNIEnv* env);

extern "C" {
// The host loaded the core library (defined in the library only: see CoreLibrary.cpp).
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// ---- com/quillo/social/ParseManager ----
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_setNetworkTime(JNIEnv* env, jclass, jstring time);
JNIEXPORT jstring JNICALL Java_com_quillo_social_ParseManager_GetBoosterList(JNIEnv* env, jclass);
JNIEXPORT jstring JNICALL Java_com_quillo_social_ParseManager_GetDayEndedList(JNIEnv* env, jclass);
JNIEXPORT jstring JNICALL Java_com_quillo_social_ParseManager_GetMonthEndedList(JNIEnv* env, jclass);
// Ignored.
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_nGetDataFromParse(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_setParseObjectID(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_setNetworkTimeLong(JNIEnv*, jclass, jlong);
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_callBackAfterHandlingSocialFeedback(JNIEnv*,
                                                                                               jclass, jint,
                                                                                               jstring);
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_callBackForRandomInvites(JNIEnv*, jclass, jstring);
// Answers of the contest service: profile, scores, ranks, start-of-day records, periodic
// check. They act on the contest record and are dropped while there is none.
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_GetObjectIDParse(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_setInstallationID(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_setMaxLimitforGroup(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_ranksFetchedCallbackDaily(JNIEnv*, jclass, jfloat);
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_ranksFetchedCallbackMonthly(JNIEnv*, jclass,
                                                                                       jfloat);
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_registerSocialComponentCallback(JNIEnv*, jclass,
                                                                                           jint, jstring,
                                                                                           jstring, jstring);
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_fetchInitialRecords(
    JNIEnv*, jclass, jint, jstring, jstring, jstring, jstring, jstring, jboolean, jint, jstring, jstring,
    jstring, jstring, jint, jint, jint, jint, jint, jint, jfloat, jstring, jstring, jint, jint, jint, jint,
    jint, jstring, jstring, jstring, jint, jstring, jstring, jint, jstring, jstring);
// The same answer as 35 texts (StartOfDayRecords::fromTexts).
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_fetchInitialRecords2(JNIEnv*, jclass,
                                                                                jobjectArray);
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_fetchBasicGameData(JNIEnv*, jclass, jint, jfloat,
                                                                              jboolean, jint, jint, jint,
                                                                              jint, jint, jint);
// The friends list as JSON, the block list text and the rules-list text.
JNIEXPORT jstring JNICALL Java_com_quillo_social_ParseManager_GetFriendList(JNIEnv* env, jclass);
JNIEXPORT jstring JNICALL Java_com_quillo_social_ParseManager_GetBlockUserList(JNIEnv* env, jclass);
JNIEXPORT jstring JNICALL Java_com_quillo_social_ParseManager_GetRuleList(JNIEnv* env, jclass);

// ---- com/quillo/social/SocialManager (all ignored) ----
JNIEXPORT void JNICALL Java_com_quillo_social_SocialManager_callBackFromFB(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_quillo_social_SocialManager_callBackFromGoogle(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_quillo_social_SocialManager_googleNextBatchResultsCallback(JNIEnv*, jclass,
                                                                                           jstring);

// ---- com/quillo/Scorvia/Scorvia ----
// Runs the game on the calling thread with the activity's arguments (the desktop options:
// window size, writable folder, headless, frames, screenshots). Returns the exit status.
JNIEXPORT jint JNICALL Java_com_quillo_Scorvia_Scorvia_nativeRunGameLoop(JNIEnv* env, jclass,
                                                                         jobjectArray args);
}
