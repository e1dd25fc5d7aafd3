/*
 * Holds one macro table and expands it into typed constants that describe static Java methods. A
 * row passes through the X macro given to the list: here X defines a HostMethod entry, and in
 * all() it collects the same entry's info. Each entry's constructor compares the JNI signature
 * with the C++ type during compilation, so a row whose two halves disagree stops the build. At run
 * time an entry is plain data, three pointers to string literals, and calling the method is left
 * to whoever passes its info() to a transport. A new host method therefore needs one new row and
 * no other edit here.
 */
#pragma once
// Every static method of the host that the game calls, in one place: class path, method
// name and JNI signature. Call sites name these entries; the stand-in host in host/ has a
// method for each with the same signature, and the contract tests hold the two together.

#include "bridge/HostMethod.h"

// The list itself, one row per method: X(class, name, C++ type, JNI signature). The name is
// the method's name on the host and the entry's name here. Every use of the list (the
// entries below, all()) expands it, so a method cannot be in one and not the other.
#define SCORVIA_HOST_CALLS(X)                                                                                \
  /* ---- bridge set-up and general services (ParseManager) ---- */                                          \
  X(ParseManager, GetTime, void(), "()V")                                                                    \
  X(ParseManager, getParseObjectID, Text(), "()Ljava/lang/String;")                                          \
  X(ParseManager, setWritablePath, void(Text), "(Ljava/lang/String;)V")                                      \
  X(ParseManager, initializeParseInstallation, void(), "()V")                                                \
  X(ParseManager, checkStencilCapability, bool(), "()Z")                                                     \
  X(ParseManager, isNetworkAvailable, bool(), "()Z")                                                         \
  X(ParseManager, showProgressDialog, void(Text, Text), "(Ljava/lang/String;Ljava/lang/String;)V")           \
  X(ParseManager, hideProgressDialog, void(), "()V")                                                         \
  X(ParseManager, notifyStartGamePlay, void(), "()V")                                                        \
  X(ParseManager, notifyEndGamePlay, void(), "()V")                                                          \
  /* ---- profile, scores and ranks (ParseManager) ---- */                                                   \
  X(ParseManager, saveParseUser,                                                                             \
    void(Text, Text, float, float, int, int, float, Text, Text, Text, Text, Text, int, int, int),            \
    "(Ljava/lang/String;Ljava/lang/String;FFIIFLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/" \
    "lang/String;Ljava/lang/String;III)V")                                                                   \
  X(ParseManager, updateUserScores,                                                                          \
    void(float, float, int, int, float, int, int, int, Text, Text, int, Text, float, float, float, float,    \
         int, Text),                                                                                         \
    "(FFIIFIIILjava/lang/String;Ljava/lang/String;ILjava/lang/String;FFFFILjava/lang/String;)V")             \
  X(ParseManager, fetchUserRanksFromServerDaily, void(float, int), "(FI)V")                                  \
  X(ParseManager, fetchUserRanksFromServerMonthly, void(float), "(F)V")                                      \
  X(ParseManager, fetchUserRanksFromServerDailyFirstTime, void(int), "(I)V")                                 \
  X(ParseManager, fetchRanksFromServer, void(int, int), "(II)V")                                             \
  X(ParseManager, fetchNearerRanksFromServer, void(float, int, int), "(FII)V")                               \
  X(ParseManager, fetchNearerRanksFromServerForToppers, void(int), "(I)V")                                   \
  X(ParseManager, iAmALuckyWinner, void(Text, Text, float, Text),                                            \
    "(Ljava/lang/String;Ljava/lang/String;FLjava/lang/String;)V")                                            \
  X(ParseManager, registerRechargeInfo, void(Text, Text, float), "(Ljava/lang/String;Ljava/lang/String;F)V") \
  /* ---- start-of-day records and version checks (ParseManager) ---- */                                     \
  X(ParseManager, checkInitialDataFromCloud, void(), "()V")                                                  \
  X(ParseManager, checkBasicDataFromCloud, void(), "()V")                                                    \
  X(ParseManager, displayAlertForUpdate, void(Text, Text), "(Ljava/lang/String;Ljava/lang/String;)V")        \
  X(ParseManager, getAppVersionPackage, Text(), "()Ljava/lang/String;")                                      \
  /* ---- friends, contacts and sharing ---- */                                                              \
  X(ParseManager, registerSocialComponentOnServer, void(Text, int), "(Ljava/lang/String;I)V")                \
  X(ParseManager, setSocialInfo, void(Text, Text, int), "(Ljava/lang/String;Ljava/lang/String;I)V")          \
  X(ParseManager, fetchUserDetailsFromParse, void(Text, int), "(Ljava/lang/String;I)V")                      \
  X(ParseManager, fetchSocialCenterRequestsFromParse, void(), "()V")                                         \
  X(ParseManager, saveFriendInfo, void(int), "(I)V")                                                         \
  X(ParseManager, shareOnWhatsApp, void(Text), "(Ljava/lang/String;)V")                                      \
  X(ParseManager, shareOnWhatsAppScreenshot, void(Text), "(Ljava/lang/String;)V")                            \
  X(ParseManager, copyFileToSD, void(), "()V")                                                               \
  X(Scorvia, AddContactsToWhatsApp, bool(), "()Z")                                                           \
  X(Scorvia, doLaunchContactPicker, void(), "()V")                                                           \
  /* ---- groups, challenges, messages and gifts ---- */                                                     \
  X(ParseManager, initCreategroup, void(Text, Text, Text, int),                                              \
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V")                                            \
  X(ParseManager, UpdateGroup, void(Text), "(Ljava/lang/String;)V")                                          \
  X(ParseManager, LeaveGroupWithID, void(Text, Text, int), "(Ljava/lang/String;Ljava/lang/String;I)V")       \
  X(ParseManager, RemoveUserFromtheGroup, void(Text, Text), "(Ljava/lang/String;Ljava/lang/String;)V")       \
  X(ParseManager, SearchGroupWithQuery, void(Text), "(Ljava/lang/String;)V")                                 \
  X(ParseManager, UpdateGroupDescription, void(Text, Text), "(Ljava/lang/String;Ljava/lang/String;)V")       \
  X(ParseManager, fetchUserRankInfo, void(Text, int, int, int), "(Ljava/lang/String;III)V")                  \
  X(ParseManager, fetchlatestGroupInfo, void(Text), "(Ljava/lang/String;)V")                                 \
  X(ParseManager, fetchlatestGroupBoard, void(), "()V")                                                      \
  X(ParseManager, fetchRecommendedGroupInfo, void(), "()V")                                                  \
  X(ParseManager, fetchUserRankfromCloud, void(), "()V")                                                     \
  X(ParseManager, InitMychallengeArray, void(), "()V")                                                       \
  X(ParseManager, UpdateMychallengeArray, void(Text), "(Ljava/lang/String;)V")                               \
  X(ParseManager, sendMessage, void(Text, Text, Text, Text, Text, Text, Text, int),                          \
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/" \
    "String;Ljava/lang/String;I)V")                                                                          \
  X(ParseManager, sendGiftBoosters, void(Text, Text, Text, Text, Text, Text, Text, int),                     \
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/" \
    "String;Ljava/lang/String;I)V")                                                                          \
  X(ParseManager, fetchGroupMembersAndSendMessage, void(Text, Text, Text),                                   \
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")                                             \
  X(ParseManager, fetchChatHistoryFromServer, void(Text), "(Ljava/lang/String;)V")                           \
  X(ParseManager, fetchChatHistoryFromDB, void(Text), "(Ljava/lang/String;)V")                               \
  X(ParseManager, fetchMessagesFromServer, void(int), "(I)V")                                                \
  X(ParseManager, fetchMessagesFromDB, void(int), "(I)V")                                                    \
  X(ParseManager, updateBlockUserList, void(int), "(I)V")                                                    \
  X(ParseReceiver, getPendingBoosterGifts, void(), "()V")                                                    \
  /* ---- events (ParseManager) ---- */                                                                      \
  X(ParseManager, loadEventData, void(), "()V")                                                              \
  X(ParseManager, chkMyParticipation, void(Text), "(Ljava/lang/String;)V")                                   \
  X(ParseManager, letMeParticipate, void(Text, Text, Text),                                                  \
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")                                             \
  X(ParseManager, chkEventStatus, void(Text), "(Ljava/lang/String;)V")                                       \
  X(ParseManager, submitEventScore, void(Text, float, int), "(Ljava/lang/String;FI)V")                       \
  X(ParseManager, fetchMyEventRank, void(Text, float), "(Ljava/lang/String;F)V")                             \
  /* ---- ads, analytics and device services ---- */                                                         \
  X(Scorvia, isAdVideoAvailable, bool(), "()Z")                                                              \
  X(Scorvia, playAdVideo, void(), "()V")                                                                     \
  X(Scorvia, showFullPageAd, void(), "()V")                                                                  \
  X(Scorvia, setPOKKTVideoEnable, void(bool), "(Z)V")                                                        \
  X(Scorvia, setADColonyVideoEnable, void(bool), "(Z)V")                                                     \
  X(Scorvia, GetFreeBooster, void(Text, Text), "(Ljava/lang/String;Ljava/lang/String;)V")                    \
  X(Scorvia, startTarnly, void(), "()V")                                                                     \
  X(Scorvia, stopTarnly, void(), "()V")                                                                      \
  X(Scorvia, nativeExit, void(), "()V")                                                                      \
  X(ScorviaApplication, trackEvent, void(Text), "(Ljava/lang/String;)V")

namespace HostCalls {

using HostClass::ParseManager;
using HostClass::ParseReceiver;
using HostClass::Scorvia;
using HostClass::ScorviaApplication;

// Uses the row's name twice: as the C++ identifier and, through #name, as the text looked up on
// the host, so renaming one renames the other. The row (ParseManager,
// fetchUserRanksFromServerDaily, void(float, int), "(FI)V") becomes a HostMethod<void(float, int)>
// of that name holding the class path, "fetchUserRanksFromServerDaily" and "(FI)V". The commas
// inside void(float, int) do not split the macro argument because parentheses enclose them. The
// class path is found through the using declarations above, so a row for a further class needs its
// own using line. Being inline, an entry is one object across the program although many sources
// may include this header.
#define SCORVIA_HOST_CALL_ENTRY(cls, name, type, signature) \
  inline constexpr HostMethod<type> name{cls, #name, signature};
SCORVIA_HOST_CALLS(SCORVIA_HOST_CALL_ENTRY)
#undef SCORVIA_HOST_CALL_ENTRY

// Every entry of the list, in its order, for the contract checks.
const std::vector<HostMethodInfo>& all();

}  // namespace HostCalls
