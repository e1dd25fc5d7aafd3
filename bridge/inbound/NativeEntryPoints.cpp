/*
 * Turns calls from the Java host into work on the contest record, the platform manager and the
 * hub. A call that brings data copies its Java values into C++ values on the calling thread, then
 * queues a lambda that owns the copies; the game objects are looked up when that lambda runs. A
 * call that asks for a text answers before it returns, without the queue. The table at the end
 * ties the functions to their host classes, and registration takes its signatures from the C++
 * parameter types, so the two cannot drift apart.
 */
#include "bridge/inbound/NativeEntryPoints.h"

#include <functional>
#include <map>
#include <type_traits>

#include "bridge/HostMethod.h"
#include "bridge/JSONConverter.h"
#include "bridge/JavaStrings.h"
#include "bridge/JvmHostTransport.h"
#include "bridge/PlatformManager.h"
#include "bridge/inbound/HostGameLoop.h"
#include "bridge/inbound/NetworkTime.h"
#include "contest/ContestRecord.h"
#include "engine/Director.h"
#include "hub/GameUILayer.h"

namespace {

// The work runs after the native call has returned, so it must own what it captures. A JNIEnv or a
// jstring must not go into it: both are valid on the calling thread and for the length of the
// call.
void onGameThread(std::function<void()> work) {
  engine::Director::getInstance().runOnGameThread(std::move(work));
}

// Work on the contest record, on the game thread; dropped while there is no record.
void onRecord(std::function<void(ContestRecord&)> work) {
  // The record is looked up when the work runs, not when it is queued, so a record that was
  // removed or replaced in between is never reached through an old pointer.
  onGameThread([work = std::move(work)] {
    if (ContestRecord* record = ContestRecord::getInstance()) work(*record);
  });
}

}  // namespace

extern "C" {

// ---- com/quillo/social/ParseManager ------------------------------------------------------

JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_setNetworkTime(JNIEnv* env, jclass, jstring time) {
  // Parsed before queuing, so that a plain number is all that crosses to the game thread. A text
  // without a usable number becomes 0 and is still passed on.
  uint64_t millis = NetworkTime::parseMillis(javastrings::toUtf8(env, time));
  onGameThread([millis] { NetworkTime::passToContestClock(millis); });
}

JNIEXPORT jstring JNICALL Java_com_quillo_social_ParseManager_GetBoosterList(JNIEnv* env, jclass) {
  // The spare booster array is never filled, so the answer is the wrapper with no entries.
  return javastrings::toJava(env, JSONConverter::getSharedConverter()->strFromArray(nullptr));
}

// Reads no game state: the answer is the same empty text whatever the contest is doing.
JNIEXPORT jstring JNICALL Java_com_quillo_social_ParseManager_GetDayEndedList(JNIEnv* env, jclass) {
  return javastrings::toJava(env, "");
}

JNIEXPORT jstring JNICALL Java_com_quillo_social_ParseManager_GetMonthEndedList(JNIEnv* env, jclass) {
  return javastrings::toJava(env, "");
}

// This and the empty bodies after it still have rows in the table. Without them a host that calls
// the method would get an UnsatisfiedLinkError; with them the call simply has no effect.
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_nGetDataFromParse(JNIEnv*, jclass, jstring) {}
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_setParseObjectID(JNIEnv*, jclass, jstring) {}
// The number is dropped. Of the two network time calls, the text form setNetworkTime is the one
// that reaches the contest clock.
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_setNetworkTimeLong(JNIEnv*, jclass, jlong) {}
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_callBackAfterHandlingSocialFeedback(JNIEnv*,
                                                                                               jclass, jint,
                                                                                               jstring) {}
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_callBackForRandomInvites(JNIEnv*, jclass,
                                                                                    jstring) {}

JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_GetObjectIDParse(JNIEnv* env, jclass,
                                                                            jstring objectId) {
  std::string id = javastrings::toUtf8(env, objectId);
  // A rejected id ends the call before anything is queued, so the id stored earlier stays in
  // place.
  if (!ContestRecord::isValidHostId(id)) return;
  // Queued with onGameThread and not onRecord because the platform manager takes the id even while
  // there is no contest record; just the hub label depends on the record.
  onGameThread([id] {
    PlatformManager::getInstance()->setParseObjectID(id);
    if (ContestRecord* record = ContestRecord::getInstance())
      record->setHubLabelText("text_userid_number", id);
  });
}

JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_setInstallationID(JNIEnv* env, jclass,
                                                                             jstring installationId) {
  std::string id = javastrings::toUtf8(env, installationId);
  // The same check as in GetObjectIDParse: a rejected id leaves the stored installation id alone.
  if (!ContestRecord::isValidHostId(id)) return;
  onGameThread([id] { PlatformManager::getInstance()->setParseInstallationID(id); });
}

// Needs no contest record, so the limit is kept even when it arrives before one exists.
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_setMaxLimitforGroup(JNIEnv*, jclass, jint value) {
  onGameThread([value] { PlatformManager::getInstance()->setmaxUserInGroup(value); });
}

JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_ranksFetchedCallbackDaily(JNIEnv*, jclass,
                                                                                     jfloat rank) {
  // The rank stays a float all the way; any rounding is left to the record.
  onRecord([rank](ContestRecord& record) { record.ranksFetchedCallbackDaily(rank); });
}

JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_ranksFetchedCallbackMonthly(JNIEnv*, jclass,
                                                                                       jfloat rank) {
  onRecord([rank](ContestRecord& record) { record.ranksFetchedCallbackMonthly(rank); });
}

JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_registerSocialComponentCallback(
    JNIEnv* env, jclass, jint code, jstring text1, jstring text2, jstring text3) {
  // The texts are converted in the capture list, which is evaluated here on the calling thread.
  // Moved into the body, the conversions would use env and the Java references after the call had
  // ended.
  onRecord([code, t1 = javastrings::toUtf8(env, text1), t2 = javastrings::toUtf8(env, text2),
            t3 = javastrings::toUtf8(env, text3)](ContestRecord& record) {
    // Codes 40, 41 and 42 go to parseCallBack; 39 or 43, like the rest, goes to
    // handleProfileAndScoreAnswer.
    if (code >= 40 && code <= 42) {
      record.parseCallBack(code, t1, t2, t3);
    } else {
      record.handleProfileAndScoreAnswer(code, t1, t2, t3);
    }
  });
}

// The order and types of the parameters are the contract with the host's declaration, as
// signatureOf builds the JNI signature from them. The unnamed ones are not used but hold their
// places: removing one would change the signature and registration would no longer find the
// method.
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_fetchInitialRecords(
    JNIEnv* env, jclass, jint status, jstring, jstring, jstring dailyWinners, jstring monthlyWinners,
    jstring schedules, jboolean maintenance, jint pointsPerCombo, jstring rewardValues, jstring rulesText,
    jstring levelTable, jstring luckyNumbers, jint friendBoostPercent, jint minimumRechargeClaim,
    jint movesAllowed, jint, jint, jint, jfloat version, jstring dailyWinnerRanks, jstring monthlyWinnerRanks,
    jint maxFriendBoostPercent, jint dailyWinnerPrize, jint monthlyWinnerPrize, jint luckyWinnerPrize,
    jint day, jstring powerUpValues, jstring storeLink, jstring updateLink, jint month, jstring,
    jstring boosters, jint maxGroups, jstring roomWeights, jstring ads) {
  // Holds env, so it may be used within this call but must not be captured by the queued work.
  auto text = [env](jstring s) { return javastrings::toUtf8(env, s); };
  StartOfDayRecords r;
  r.status = status;
  r.dailyWinners = text(dailyWinners);
  r.monthlyWinners = text(monthlyWinners);
  r.schedules = text(schedules);
  // A jboolean is an 8-bit number, and JNI_TRUE is 1; the comparison makes it a proper bool.
  r.maintenance = maintenance == JNI_TRUE;
  r.pointsPerCombo = pointsPerCombo;
  r.rewardValues = text(rewardValues);
  r.rulesText = text(rulesText);
  r.levelTable = text(levelTable);
  r.luckyNumbers = text(luckyNumbers);
  r.friendBoostPercent = friendBoostPercent;
  r.minimumRechargeClaim = minimumRechargeClaim;
  r.movesAllowed = movesAllowed;
  r.serverVersion = version;
  r.dailyWinnerRanks = text(dailyWinnerRanks);
  r.monthlyWinnerRanks = text(monthlyWinnerRanks);
  r.maxFriendBoostPercent = maxFriendBoostPercent;
  r.dailyWinnerPrize = dailyWinnerPrize;
  r.monthlyWinnerPrize = monthlyWinnerPrize;
  r.luckyWinnerPrize = luckyWinnerPrize;
  r.day = day;
  r.powerUpValues = text(powerUpValues);
  r.storeLink = text(storeLink);
  r.updateLink = text(updateLink);
  r.month = month;
  r.boosters = text(boosters);
  r.maxGroups = maxGroups;
  r.roomWeights = text(roomWeights);
  r.ads = text(ads);
  // The record is moved into the work, so r has to be filled in completely before this line and is
  // not to be read after it.
  onRecord([r = std::move(r)](ContestRecord& record) { record.fetchInitialRecordsCallBack(r); });
}

JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_fetchInitialRecords2(JNIEnv* env, jclass,
                                                                                jobjectArray values) {
  // The texts are unpacked on the calling thread, and the result goes to the same callback as
  // fetchInitialRecords, so a change there affects both forms of the answer.
  StartOfDayRecords r = StartOfDayRecords::fromTexts(javastrings::toUtf8List(env, values));
  onRecord([r = std::move(r)](ContestRecord& record) { record.fetchInitialRecordsCallBack(r); });
}

// The first number is ignored, yet it has to stay in the list to keep the signature.
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_fetchBasicGameData(
    JNIEnv*, jclass, jint, jfloat version, jboolean maintenance, jint friendBoostPercent,
    jint maxFriendBoostPercent, jint movesAllowed, jint pointsPerCombo, jint day, jint month) {
  BasicGameData d;
  d.serverVersion = version;
  d.maintenance = maintenance == JNI_TRUE;
  d.friendBoostPercent = friendBoostPercent;
  d.maxFriendBoostPercent = maxFriendBoostPercent;
  d.movesAllowed = movesAllowed;
  d.pointsPerCombo = pointsPerCombo;
  d.day = day;
  d.month = month;
  onRecord([d](ContestRecord& record) { record.fetchBasicGameDataCallBack(d); });
}

// Reads the record on the calling thread, without the queue, so a call from another thread could
// meet the game changing the list. Without a record the converter gets a null array, as in
// GetBoosterList.
JNIEXPORT jstring JNICALL Java_com_quillo_social_ParseManager_GetFriendList(JNIEnv* env, jclass) {
  ContestRecord* record = ContestRecord::getInstance();
  return javastrings::toJava(env, JSONConverter::getSharedConverter()->strFromArray(
                                      record ? record->FriendsInfoList.get() : nullptr));
}

// Without a record the host gets an empty text, not a null string, so it needs no null check for
// that case.
JNIEXPORT jstring JNICALL Java_com_quillo_social_ParseManager_GetBlockUserList(JNIEnv* env, jclass) {
  ContestRecord* record = ContestRecord::getInstance();
  return javastrings::toJava(env, record ? record->getBlockUserString() : std::string());
}

JNIEXPORT jstring JNICALL Java_com_quillo_social_ParseManager_GetRuleList(JNIEnv* env, jclass) {
  ContestRecord* record = ContestRecord::getInstance();
  return javastrings::toJava(env, record ? record->getRulesListText() : std::string());
}

// The hub is looked up when the work runs; a press that arrives while there is no hub is dropped
// and not kept for the next one.
JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_ButtonCallBack(JNIEnv*, jclass, jint tag) {
  onGameThread([tag] {
    if (GameUILayer* hub = GameUILayer::getInstance()) hub->deferButtonCallBack(tag);
  });
}

JNIEXPORT void JNICALL Java_com_quillo_social_ParseManager_TogglePanel(JNIEnv*, jclass, jint panel) {
  onGameThread([panel] {
    if (GameUILayer* hub = GameUILayer::getInstance()) hub->deferTogglePanel(panel);
  });
}

// ---- com/quillo/social/SocialManager -----------------------------------------------------

JNIEXPORT void JNICALL Java_com_quillo_social_SocialManager_callBackFromFB(JNIEnv*, jclass, jstring) {}
JNIEXPORT void JNICALL Java_com_quillo_social_SocialManager_callBackFromGoogle(JNIEnv*, jclass, jstring) {}
JNIEXPORT void JNICALL Java_com_quillo_social_SocialManager_googleNextBatchResultsCallback(JNIEnv*, jclass,
                                                                                           jstring) {}

// ---- com/quillo/Scorvia/Scorvia -----------------------------------------------------------

JNIEXPORT jint JNICALL Java_com_quillo_Scorvia_Scorvia_nativeRunGameLoop(JNIEnv* env, jclass,
                                                                         jobjectArray args) {
  // The VM is handed over before the loop starts, because runHostGameLoop keeps this thread until
  // the game ends. If the VM cannot be had, the game still runs, without that step.
  JavaVM* vm = nullptr;
  if (env->GetJavaVM(&vm) == JNI_OK) attachHostJavaVM(vm);
  return runHostGameLoop(javastrings::toUtf8List(env, args));
}

}  // extern "C"

// ---- the table ---------------------------------------------------------------------------

namespace {

// Gives the JNI type code at compile time, so a type that is not covered stops the build in
// signatureOf and does not surface as a failed registration at run time.
template <class T>
constexpr const char* jniCode() {
  if constexpr (std::is_same_v<T, void>) return "V";
  if constexpr (std::is_same_v<T, jboolean>) return "Z";
  if constexpr (std::is_same_v<T, jint>) return "I";
  if constexpr (std::is_same_v<T, jlong>) return "J";
  if constexpr (std::is_same_v<T, jfloat>) return "F";
  if constexpr (std::is_same_v<T, jstring>) return "Ljava/lang/String;";
  // A jobjectArray does not tell its element class, so each one is taken as an array of strings.
  // An entry point with another element class would get a signature that does not match its
  // declaration.
  if constexpr (std::is_same_v<T, jobjectArray>) return "[Ljava/lang/String;";
  return nullptr;  // a parameter type the entry points do not use: the build fails below
}

// The JNI signature of a static native method implemented by `function`.
template <class R, class... A>
std::string signatureOf(R (*)(JNIEnv*, jclass, A...)) {
  static_assert(jniCode<R>() && (jniCode<A>() && ...), "a parameter type without a JNI code");
  // JNIEnv and jclass are matched outside A, so they never enter the text. For example,
  // setMaxLimitforGroup takes one jint and gives "(I)V", and GetFriendList takes nothing and gives
  // "()Ljava/lang/String;".
  std::string signature = "(";
  ((signature += jniCode<A>()), ...);
  return signature + ")" + jniCode<R>();
}

// The signature has to be taken here, while the function still has its type; the cast to void*
// that registration needs loses it.
template <class F>
NativeEntryPoint entry(const char* classPath, const char* name, F* function) {
  return {classPath, name, signatureOf(function), reinterpret_cast<void*>(function)};
}

// Each row names the method once; the exported function and its signature follow from it.
#define PARSE_MANAGER_ENTRY(method) \
  entry(HostClass::ParseManager, #method, &Java_com_quillo_social_ParseManager_##method)
// The exported name is pasted from the method name, so a misspelled row names no function and the
// build stops.
#define SOCIAL_MANAGER_ENTRY(method) \
  entry(HostClass::SocialManager, #method, &Java_com_quillo_social_SocialManager_##method)
#define SCORVIA_ENTRY(method) entry(HostClass::Scorvia, #method, &Java_com_quillo_Scorvia_Scorvia_##method)

}  // namespace

// A new entry point needs a row here as well as its function, or registerNativeEntryPoints will
// not bind it.
const std::vector<NativeEntryPoint>& nativeEntryPoints() {
  // Built at the first call and then kept unchanged. Registration passes on pointers into the
  // signature strings, which hold as long as the rows stay where they are.
  static const std::vector<NativeEntryPoint> entries = {
      PARSE_MANAGER_ENTRY(setNetworkTime),
      PARSE_MANAGER_ENTRY(GetBoosterList),
      PARSE_MANAGER_ENTRY(GetDayEndedList),
      PARSE_MANAGER_ENTRY(GetMonthEndedList),
      PARSE_MANAGER_ENTRY(GetFriendList),
      PARSE_MANAGER_ENTRY(GetBlockUserList),
      PARSE_MANAGER_ENTRY(GetRuleList),
      PARSE_MANAGER_ENTRY(nGetDataFromParse),
      PARSE_MANAGER_ENTRY(setParseObjectID),
      PARSE_MANAGER_ENTRY(setNetworkTimeLong),
      PARSE_MANAGER_ENTRY(callBackAfterHandlingSocialFeedback),
      PARSE_MANAGER_ENTRY(callBackForRandomInvites),
      PARSE_MANAGER_ENTRY(GetObjectIDParse),
      PARSE_MANAGER_ENTRY(setInstallationID),
      PARSE_MANAGER_ENTRY(setMaxLimitforGroup),
      PARSE_MANAGER_ENTRY(ranksFetchedCallbackDaily),
      PARSE_MANAGER_ENTRY(ranksFetchedCallbackMonthly),
      PARSE_MANAGER_ENTRY(registerSocialComponentCallback),
      PARSE_MANAGER_ENTRY(fetchInitialRecords),
      PARSE_MANAGER_ENTRY(fetchInitialRecords2),
      PARSE_MANAGER_ENTRY(fetchBasicGameData),
      PARSE_MANAGER_ENTRY(ButtonCallBack),
      PARSE_MANAGER_ENTRY(TogglePanel),
      SOCIAL_MANAGER_ENTRY(callBackFromFB),
      SOCIAL_MANAGER_ENTRY(callBackFromGoogle),
      SOCIAL_MANAGER_ENTRY(googleNextBatchResultsCallback),
      SCORVIA_ENTRY(nativeRunGameLoop),
  };
  return entries;
}

std::vector<std::string> registerNativeEntryPoints(JNIEnv* env) {
  // RegisterNatives takes one class at a time, so the rows are grouped first. The key is a
  // std::string so that equal paths meet by their text and not by their address.
  std::map<std::string, std::vector<JNINativeMethod>> byClass;
  for (const NativeEntryPoint& e : nativeEntryPoints()) {
    // The loop variable must stay a reference: with a copy of the row, the signature pointer would
    // dangle after each turn. JNINativeMethod may declare its texts as char*, hence the casts.
    byClass[e.classPath].push_back(
        {const_cast<char*>(e.name), const_cast<char*>(e.signature.c_str()), e.function});
  }
  std::vector<std::string> failures;
  for (auto& [classPath, methods] : byClass) {
    // For a missing class this gives null and leaves a Java exception pending; the test below then
    // skips RegisterNatives.
    jclass cls = env->FindClass(classPath.c_str());
    bool registered =
        cls && env->RegisterNatives(cls, methods.data(), static_cast<jint>(methods.size())) == JNI_OK;
    // An exception left pending would make the next FindClass invalid, so it is cleared here and
    // the remaining classes still get their turn.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (!registered) failures.push_back("cannot register the natives of " + classPath);
    // Frees the local reference in each turn, as it could otherwise last until control returns to
    // Java.
    if (cls) env->DeleteLocalRef(cls);
  }
  return failures;
}
