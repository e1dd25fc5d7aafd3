#pragma once
// Every static method of the host that the game calls, in one place: class path, method
// name and JNI signature. Call sites name these entries; the stand-in host in host/ has a
// method for each with the same signature, and the contract tests hold the two together.

#include "bridge/HostMethod.h"

namespace HostCalls {

using HostClass::ParseManager;
using HostClass::ParseReceiver;
using HostClass::Scorvia;
using HostClass::ScorviaApplication;

// ---- bridge set-up and general services (ParseManager) ----
inline constexpr HostMethod<void()> GetTime{ParseManager, "GetTime", "()V"};
inline constexpr HostMethod<Text()> getParseObjectID{ParseManager, "getParseObjectID",
                                                     "()Ljava/lang/String;"};
inline constexpr HostMethod<void(Text)> setWritablePath{ParseManager, "setWritablePath",
                                                        "(Ljava/lang/String;)V"};
inline constexpr HostMethod<void()> initializeParseInstallation{ParseManager, "initializeParseInstallation",
                                                                "()V"};
inline constexpr HostMethod<bool()> checkStencilCapability{ParseManager, "checkStencilCapability", "()Z"};
inline constexpr HostMethod<bool()> isNetworkAvailable{ParseManager, "isNetworkAvailable", "()Z"};
inline constexpr HostMethod<void(Text, Text)> showProgressDialog{ParseManager, "showProgressDialog",
                                                                 "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr HostMethod<void()> hideProgressDialog{ParseManager, "hideProgressDialog", "()V"};
inline constexpr HostMethod<void()> notifyStartGamePlay{ParseManager, "notifyStartGamePlay", "()V"};
inline constexpr HostMethod<void()> notifyEndGamePlay{ParseManager, "notifyEndGamePlay", "()V"};

// ---- profile, scores and ranks (ParseManager) ----
inline constexpr HostMethod<void(Text, Text, float, float, int, int, float, Text, Text, Text, Text, Text, int,
                                 int, int)>
    saveParseUser{ParseManager, "saveParseUser",
                  "(Ljava/lang/String;Ljava/lang/String;FFIIFLjava/lang/String;Ljava/lang/String;"
                  "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;III)V"};
inline constexpr HostMethod<void(float, float, int, int, float, int, int, int, Text, Text, int, Text, float,
                                 float, float, float, int, Text)>
    updateUserScores{
        ParseManager, "updateUserScores",
        "(FFIIFIIILjava/lang/String;Ljava/lang/String;ILjava/lang/String;FFFFILjava/lang/String;)V"};
inline constexpr HostMethod<void(float, int)> fetchUserRanksFromServerDaily{
    ParseManager, "fetchUserRanksFromServerDaily", "(FI)V"};
inline constexpr HostMethod<void(float)> fetchUserRanksFromServerMonthly{
    ParseManager, "fetchUserRanksFromServerMonthly", "(F)V"};
inline constexpr HostMethod<void(int)> fetchUserRanksFromServerDailyFirstTime{
    ParseManager, "fetchUserRanksFromServerDailyFirstTime", "(I)V"};
inline constexpr HostMethod<void(int, int)> fetchRanksFromServer{ParseManager, "fetchRanksFromServer",
                                                                 "(II)V"};
inline constexpr HostMethod<void(float, int, int)> fetchNearerRanksFromServer{
    ParseManager, "fetchNearerRanksFromServer", "(FII)V"};
inline constexpr HostMethod<void(int)> fetchNearerRanksFromServerForToppers{
    ParseManager, "fetchNearerRanksFromServerForToppers", "(I)V"};
inline constexpr HostMethod<void(Text, Text, float, Text)> iAmALuckyWinner{
    ParseManager, "iAmALuckyWinner", "(Ljava/lang/String;Ljava/lang/String;FLjava/lang/String;)V"};
inline constexpr HostMethod<void(Text, Text, float)> registerRechargeInfo{
    ParseManager, "registerRechargeInfo", "(Ljava/lang/String;Ljava/lang/String;F)V"};

// ---- start-of-day records and version checks (ParseManager) ----
inline constexpr HostMethod<void()> checkInitialDataFromCloud{ParseManager, "checkInitialDataFromCloud",
                                                              "()V"};
inline constexpr HostMethod<void()> checkBasicDataFromCloud{ParseManager, "checkBasicDataFromCloud", "()V"};
inline constexpr HostMethod<void(Text, Text)> displayAlertForUpdate{
    ParseManager, "displayAlertForUpdate", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr HostMethod<Text()> getAppVersionPackage{ParseManager, "getAppVersionPackage",
                                                         "()Ljava/lang/String;"};

// ---- friends, contacts and sharing ----
inline constexpr HostMethod<void(Text, int)> registerSocialComponentOnServer{
    ParseManager, "registerSocialComponentOnServer", "(Ljava/lang/String;I)V"};
inline constexpr HostMethod<void(Text, Text, int)> setSocialInfo{ParseManager, "setSocialInfo",
                                                                 "(Ljava/lang/String;Ljava/lang/String;I)V"};
inline constexpr HostMethod<void(Text, int)> fetchUserDetailsFromParse{
    ParseManager, "fetchUserDetailsFromParse", "(Ljava/lang/String;I)V"};
inline constexpr HostMethod<void()> fetchSocialCenterRequestsFromParse{
    ParseManager, "fetchSocialCenterRequestsFromParse", "()V"};
inline constexpr HostMethod<void(int)> saveFriendInfo{ParseManager, "saveFriendInfo", "(I)V"};
inline constexpr HostMethod<void(Text)> shareOnWhatsApp{ParseManager, "shareOnWhatsApp",
                                                        "(Ljava/lang/String;)V"};
inline constexpr HostMethod<void(Text)> shareOnWhatsAppScreenshot{ParseManager, "shareOnWhatsAppScreenshot",
                                                                  "(Ljava/lang/String;)V"};
inline constexpr HostMethod<void()> copyFileToSD{ParseManager, "copyFileToSD", "()V"};
inline constexpr HostMethod<bool()> AddContactsToWhatsApp{Scorvia, "AddContactsToWhatsApp", "()Z"};
inline constexpr HostMethod<void()> doLaunchContactPicker{Scorvia, "doLaunchContactPicker", "()V"};

// ---- groups, challenges, messages and gifts ----
inline constexpr HostMethod<void(Text, Text, Text, int)> initCreategroup{
    ParseManager, "initCreategroup", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"};
inline constexpr HostMethod<void(Text)> UpdateGroup{ParseManager, "UpdateGroup", "(Ljava/lang/String;)V"};
inline constexpr HostMethod<void(Text, Text, int)> LeaveGroupWithID{
    ParseManager, "LeaveGroupWithID", "(Ljava/lang/String;Ljava/lang/String;I)V"};
inline constexpr HostMethod<void(Text, Text)> RemoveUserFromtheGroup{
    ParseManager, "RemoveUserFromtheGroup", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr HostMethod<void(Text)> SearchGroupWithQuery{ParseManager, "SearchGroupWithQuery",
                                                             "(Ljava/lang/String;)V"};
inline constexpr HostMethod<void(Text, Text)> UpdateGroupDescription{
    ParseManager, "UpdateGroupDescription", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr HostMethod<void(Text, int, int, int)> fetchUserRankInfo{ParseManager, "fetchUserRankInfo",
                                                                         "(Ljava/lang/String;III)V"};
inline constexpr HostMethod<void(Text)> fetchlatestGroupInfo{ParseManager, "fetchlatestGroupInfo",
                                                             "(Ljava/lang/String;)V"};
inline constexpr HostMethod<void()> fetchlatestGroupBoard{ParseManager, "fetchlatestGroupBoard", "()V"};
inline constexpr HostMethod<void()> fetchRecommendedGroupInfo{ParseManager, "fetchRecommendedGroupInfo",
                                                              "()V"};
inline constexpr HostMethod<void()> fetchUserRankfromCloud{ParseManager, "fetchUserRankfromCloud", "()V"};
inline constexpr HostMethod<void()> InitMychallengeArray{ParseManager, "InitMychallengeArray", "()V"};
inline constexpr HostMethod<void(Text)> UpdateMychallengeArray{ParseManager, "UpdateMychallengeArray",
                                                               "(Ljava/lang/String;)V"};
inline constexpr HostMethod<void(Text, Text, Text, Text, Text, Text, Text, int)> sendMessage{
    ParseManager, "sendMessage",
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;Ljava/lang/String;I)V"};
inline constexpr HostMethod<void(Text, Text, Text, Text, Text, Text, Text, int)> sendGiftBoosters{
    ParseManager, "sendGiftBoosters",
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;Ljava/lang/String;I)V"};
inline constexpr HostMethod<void(Text, Text, Text)> fetchGroupMembersAndSendMessage{
    ParseManager, "fetchGroupMembersAndSendMessage",
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr HostMethod<void(Text)> fetchChatHistoryFromServer{ParseManager, "fetchChatHistoryFromServer",
                                                                   "(Ljava/lang/String;)V"};
inline constexpr HostMethod<void(Text)> fetchChatHistoryFromDB{ParseManager, "fetchChatHistoryFromDB",
                                                               "(Ljava/lang/String;)V"};
inline constexpr HostMethod<void(int)> fetchMessagesFromServer{ParseManager, "fetchMessagesFromServer",
                                                               "(I)V"};
inline constexpr HostMethod<void(int)> fetchMessagesFromDB{ParseManager, "fetchMessagesFromDB", "(I)V"};
inline constexpr HostMethod<void(int)> updateBlockUserList{ParseManager, "updateBlockUserList", "(I)V"};
inline constexpr HostMethod<void()> getPendingBoosterGifts{ParseReceiver, "getPendingBoosterGifts", "()V"};

// ---- events (ParseManager) ----
inline constexpr HostMethod<void()> loadEventData{ParseManager, "loadEventData", "()V"};
inline constexpr HostMethod<void(Text)> chkMyParticipation{ParseManager, "chkMyParticipation",
                                                           "(Ljava/lang/String;)V"};
inline constexpr HostMethod<void(Text, Text, Text)> letMeParticipate{
    ParseManager, "letMeParticipate", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr HostMethod<void(Text)> chkEventStatus{ParseManager, "chkEventStatus",
                                                       "(Ljava/lang/String;)V"};
inline constexpr HostMethod<void(Text, float, int)> submitEventScore{ParseManager, "submitEventScore",
                                                                     "(Ljava/lang/String;FI)V"};
inline constexpr HostMethod<void(Text, float)> fetchMyEventRank{ParseManager, "fetchMyEventRank",
                                                                "(Ljava/lang/String;F)V"};

// ---- ads, analytics and device services ----
inline constexpr HostMethod<bool()> isAdVideoAvailable{Scorvia, "isAdVideoAvailable", "()Z"};
inline constexpr HostMethod<void()> playAdVideo{Scorvia, "playAdVideo", "()V"};
inline constexpr HostMethod<void()> showFullPageAd{Scorvia, "showFullPageAd", "()V"};
inline constexpr HostMethod<void(bool)> setPOKKTVideoEnable{Scorvia, "setPOKKTVideoEnable", "(Z)V"};
inline constexpr HostMethod<void(bool)> setADColonyVideoEnable{Scorvia, "setADColonyVideoEnable", "(Z)V"};
inline constexpr HostMethod<void(Text, Text)> GetFreeBooster{Scorvia, "GetFreeBooster",
                                                             "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr HostMethod<void()> startTarnly{Scorvia, "startTarnly", "()V"};
inline constexpr HostMethod<void()> stopTarnly{Scorvia, "stopTarnly", "()V"};
inline constexpr HostMethod<void()> nativeExit{Scorvia, "nativeExit", "()V"};
inline constexpr HostMethod<void(Text)> trackEvent{ScorviaApplication, "trackEvent", "(Ljava/lang/String;)V"};

// Every entry above, for the contract checks.
const std::vector<HostMethodInfo>& all();

}  // namespace HostCalls
