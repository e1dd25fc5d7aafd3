package com.quillo.social;

import com.quillo.host.HostCallLog;
import com.quillo.service.ContestRequests;
import com.quillo.service.ContestService;
import java.util.function.Consumer;

/**
 * Stand-in for the phone host's Parse backend client: user record, scores, ranks,
 * start-of-day records, groups, challenges, messages, gifts, events, dialogs and the
 * network state. Each call is recorded; while the embedded contest service runs (the activity
 * starts it), the contest calls also go to its worker thread, and the answers come back through
 * the entry points below.
 */
public final class ParseManager {
  static final String CLASS = "com/quillo/social/ParseManager";

  /** The version of this host application, which the game compares with the server's. */
  static final String APP_VERSION = "1.0";

  private ParseManager() {}

  /** Hands a contest request to the running service; without one the call is only recorded. */
  private static void service(Consumer<ContestRequests> request) {
    ContestService running = ContestService.current();
    if (running != null) running.submit(request);
  }

  // ---- entry points of the core ----

  public static native void setNetworkTime(String time);

  public static native String GetBoosterList();

  public static native String GetDayEndedList();

  public static native String GetMonthEndedList();

  public static native String GetFriendList();

  public static native String GetBlockUserList();

  public static native String GetRuleList();

  public static native void nGetDataFromParse(String data);

  public static native void setParseObjectID(String objectId);

  public static native void setNetworkTimeLong(long time);

  public static native void callBackAfterHandlingSocialFeedback(int code, String text);

  public static native void callBackForRandomInvites(String text);

  public static native void GetObjectIDParse(String objectId);

  public static native void setInstallationID(String installationId);

  public static native void setMaxLimitforGroup(int maxUsers);

  public static native void ranksFetchedCallbackDaily(float rank);

  public static native void ranksFetchedCallbackMonthly(float rank);

  public static native void registerSocialComponentCallback(int code, String text1, String text2, String text3);

  public static native void fetchInitialRecords(int status, String unused2, String unused3, String dailyWinners,
      String monthlyWinners, String schedules, boolean maintenance, int pointsPerCombo, String rewardValues,
      String rulesText, String levelTable, String luckyNumbers, int friendBoostPercent, int minimumRechargeClaim,
      int movesAllowed, int unused16, int unused17, int unused18, float version, String dailyWinnerRanks,
      String monthlyWinnerRanks, int maxFriendBoostPercent, int dailyWinnerPrize, int monthlyWinnerPrize,
      int luckyWinnerPrize, int day, String powerUpValues, String storeLink, String updateLink, int month,
      String unused31, String boosters, int maxGroups, String roomWeights, String ads);

  public static native void fetchInitialRecords2(String[] values);

  public static native void fetchBasicGameData(int unused, float version, boolean maintenance,
      int friendBoostPercent, int maxFriendBoostPercent, int movesAllowed, int pointsPerCombo, int day, int month);

  // ---- services the core calls; each records the call, the contest ones go to the service ----

  public static void GetTime() {
    HostCallLog.record(CLASS, "GetTime");
    service(a -> a.getTime());
  }

  public static String getParseObjectID() {
    HostCallLog.record(CLASS, "getParseObjectID");
    ContestService running = ContestService.current();
    return running == null ? "" : running.currentUserId();
  }

  public static void setWritablePath(String path) {
    HostCallLog.record(CLASS, "setWritablePath", path);
    service(a -> a.setWritablePath(path));
  }

  public static void initializeParseInstallation() {
    HostCallLog.record(CLASS, "initializeParseInstallation");
    service(a -> a.initializeParseInstallation());
  }

  public static boolean checkStencilCapability() {
    HostCallLog.record(CLASS, "checkStencilCapability");
    return true;
  }

  public static boolean isNetworkAvailable() {
    HostCallLog.record(CLASS, "isNetworkAvailable");
    return true;
  }

  public static void showProgressDialog(String title, String message) {
    HostCallLog.record(CLASS, "showProgressDialog", title, message);
  }

  public static void hideProgressDialog() {
    HostCallLog.record(CLASS, "hideProgressDialog");
  }

  public static void notifyStartGamePlay() {
    HostCallLog.record(CLASS, "notifyStartGamePlay");
  }

  public static void notifyEndGamePlay() {
    HostCallLog.record(CLASS, "notifyEndGamePlay");
  }

  public static void saveParseUser(String userName, String userContact, float dailyScore, float monthlyScore, int level, int rank, float rewardAmount, String extra1, String extra2, String extra3, String extra4, String extra5, int flag1, int flag2, int flag3) {
    HostCallLog.record(CLASS, "saveParseUser", userName, userContact, dailyScore, monthlyScore, level, rank, rewardAmount, extra1, extra2, extra3, extra4, extra5, flag1, flag2, flag3);
    service(a -> a.saveParseUser(userName, userContact));
  }

  public static void updateUserScores(float dailyScore, float monthlyScore, int value3, int level, float rewardAmount, int value6, int value7, int value8, String userName, String userContact, int isDailyLuckyWinner, String requestTag, float dailyRank, float monthlyRank, float freeBoosterUsedCount, float reserved, int todaysRoomAssigned, String userOperator) {
    HostCallLog.record(CLASS, "updateUserScores", dailyScore, monthlyScore, value3, level, rewardAmount, value6, value7, value8, userName, userContact, isDailyLuckyWinner, requestTag, dailyRank, monthlyRank, freeBoosterUsedCount, reserved, todaysRoomAssigned, userOperator);
    service(a -> a.updateUserScores(dailyScore, monthlyScore, level, rewardAmount, value6, value7, userName,
        userContact, isDailyLuckyWinner, requestTag, freeBoosterUsedCount, todaysRoomAssigned, userOperator));
  }

  public static void fetchUserRanksFromServerDaily(float score, int n) {
    HostCallLog.record(CLASS, "fetchUserRanksFromServerDaily", score, n);
    service(a -> a.fetchUserRankDaily());
  }

  public static void fetchUserRanksFromServerMonthly(float score) {
    HostCallLog.record(CLASS, "fetchUserRanksFromServerMonthly", score);
    service(a -> a.fetchUserRankMonthly());
  }

  public static void fetchUserRanksFromServerDailyFirstTime(int n) {
    HostCallLog.record(CLASS, "fetchUserRanksFromServerDailyFirstTime", n);
    service(a -> a.fetchUserRankDaily());
  }

  public static void fetchRanksFromServer(int a, int b) {
    HostCallLog.record(CLASS, "fetchRanksFromServer", a, b);
    service(s -> s.fetchRanksFromServer(a, b));
  }

  public static void fetchNearerRanksFromServer(float score, int rank, int n) {
    HostCallLog.record(CLASS, "fetchNearerRanksFromServer", score, rank, n);
    service(a -> a.fetchNearerRanks(n));
  }

  public static void fetchNearerRanksFromServerForToppers(int n) {
    HostCallLog.record(CLASS, "fetchNearerRanksFromServerForToppers", n);
    service(a -> a.fetchTopRanks(n));
  }

  public static void iAmALuckyWinner(String userName, String userContact, float score, String sessionDate) {
    HostCallLog.record(CLASS, "iAmALuckyWinner", userName, userContact, score, sessionDate);
    service(a -> a.iAmALuckyWinner(userName, userContact, score, sessionDate));
  }

  public static void registerRechargeInfo(String userName, String userContact, float amount) {
    HostCallLog.record(CLASS, "registerRechargeInfo", userName, userContact, amount);
    service(a -> a.registerRechargeInfo(userName, userContact, amount));
  }

  public static void checkInitialDataFromCloud() {
    HostCallLog.record(CLASS, "checkInitialDataFromCloud");
    service(a -> a.checkInitialDataFromCloud());
  }

  public static void checkBasicDataFromCloud() {
    HostCallLog.record(CLASS, "checkBasicDataFromCloud");
    service(a -> a.checkBasicDataFromCloud());
  }

  public static void displayAlertForUpdate(String message, String link) {
    HostCallLog.record(CLASS, "displayAlertForUpdate", message, link);
  }

  public static String getAppVersionPackage() {
    HostCallLog.record(CLASS, "getAppVersionPackage");
    return APP_VERSION;
  }

  public static void registerSocialComponentOnServer(String mobileNumber, int n) {
    HostCallLog.record(CLASS, "registerSocialComponentOnServer", mobileNumber, n);
  }

  public static void setSocialInfo(String userName, String userContact, int n) {
    HostCallLog.record(CLASS, "setSocialInfo", userName, userContact, n);
  }

  public static void fetchUserDetailsFromParse(String objectIds, int n) {
    HostCallLog.record(CLASS, "fetchUserDetailsFromParse", objectIds, n);
  }

  public static void fetchSocialCenterRequestsFromParse() {
    HostCallLog.record(CLASS, "fetchSocialCenterRequestsFromParse");
  }

  public static void saveFriendInfo(int friendCount) {
    HostCallLog.record(CLASS, "saveFriendInfo", friendCount);
  }

  public static void shareOnWhatsApp(String text) {
    HostCallLog.record(CLASS, "shareOnWhatsApp", text);
  }

  public static void shareOnWhatsAppScreenshot(String text) {
    HostCallLog.record(CLASS, "shareOnWhatsAppScreenshot", text);
  }

  public static void copyFileToSD() {
    HostCallLog.record(CLASS, "copyFileToSD");
  }

  public static void initCreategroup(String groupName, String description, String extra, int n) {
    HostCallLog.record(CLASS, "initCreategroup", groupName, description, extra, n);
  }

  public static void UpdateGroup(String groupInfo) {
    HostCallLog.record(CLASS, "UpdateGroup", groupInfo);
  }

  public static void LeaveGroupWithID(String groupInfo, String groupId, int mode) {
    HostCallLog.record(CLASS, "LeaveGroupWithID", groupInfo, groupId, mode);
  }

  public static void RemoveUserFromtheGroup(String member, String group) {
    HostCallLog.record(CLASS, "RemoveUserFromtheGroup", member, group);
  }

  public static void SearchGroupWithQuery(String query) {
    HostCallLog.record(CLASS, "SearchGroupWithQuery", query);
  }

  public static void UpdateGroupDescription(String groupId, String description) {
    HostCallLog.record(CLASS, "UpdateGroupDescription", groupId, description);
  }

  public static void fetchUserRankInfo(String groupId, int score, int isAdmin, int n) {
    HostCallLog.record(CLASS, "fetchUserRankInfo", groupId, score, isAdmin, n);
  }

  public static void fetchlatestGroupInfo(String text) {
    HostCallLog.record(CLASS, "fetchlatestGroupInfo", text);
  }

  public static void fetchlatestGroupBoard() {
    HostCallLog.record(CLASS, "fetchlatestGroupBoard");
  }

  public static void fetchRecommendedGroupInfo() {
    HostCallLog.record(CLASS, "fetchRecommendedGroupInfo");
  }

  public static void fetchUserRankfromCloud() {
    HostCallLog.record(CLASS, "fetchUserRankfromCloud");
  }

  public static void InitMychallengeArray() {
    HostCallLog.record(CLASS, "InitMychallengeArray");
  }

  public static void UpdateMychallengeArray(String myChallengeText) {
    HostCallLog.record(CLASS, "UpdateMychallengeArray", myChallengeText);
  }

  public static void sendMessage(String senderName, String receiverName, String toObjectId, String fromObjectId, String text, String senderInstallationId, String receiverInstallationId, int n) {
    HostCallLog.record(CLASS, "sendMessage", senderName, receiverName, toObjectId, fromObjectId, text, senderInstallationId, receiverInstallationId, n);
  }

  public static void sendGiftBoosters(String senderName, String receiverName, String toObjectId, String fromObjectId, String text, String senderInstallationId, String receiverInstallationId, int boosterIndex) {
    HostCallLog.record(CLASS, "sendGiftBoosters", senderName, receiverName, toObjectId, fromObjectId, text, senderInstallationId, receiverInstallationId, boosterIndex);
  }

  public static void fetchGroupMembersAndSendMessage(String fromObjectId, String text, String senderName) {
    HostCallLog.record(CLASS, "fetchGroupMembersAndSendMessage", fromObjectId, text, senderName);
  }

  public static void fetchChatHistoryFromServer(String objectId) {
    HostCallLog.record(CLASS, "fetchChatHistoryFromServer", objectId);
  }

  public static void fetchChatHistoryFromDB(String objectId) {
    HostCallLog.record(CLASS, "fetchChatHistoryFromDB", objectId);
  }

  public static void fetchMessagesFromServer(int n) {
    HostCallLog.record(CLASS, "fetchMessagesFromServer", n);
  }

  public static void fetchMessagesFromDB(int n) {
    HostCallLog.record(CLASS, "fetchMessagesFromDB", n);
  }

  public static void updateBlockUserList(int n) {
    HostCallLog.record(CLASS, "updateBlockUserList", n);
  }

  public static void loadEventData() {
    HostCallLog.record(CLASS, "loadEventData");
  }

  public static void chkMyParticipation(String eventId) {
    HostCallLog.record(CLASS, "chkMyParticipation", eventId);
  }

  public static void letMeParticipate(String eventId, String userName, String userContact) {
    HostCallLog.record(CLASS, "letMeParticipate", eventId, userName, userContact);
  }

  public static void chkEventStatus(String eventId) {
    HostCallLog.record(CLASS, "chkEventStatus", eventId);
  }

  public static void submitEventScore(String participationId, float score, int n) {
    HostCallLog.record(CLASS, "submitEventScore", participationId, score, n);
  }

  public static void fetchMyEventRank(String eventId, float score) {
    HostCallLog.record(CLASS, "fetchMyEventRank", eventId, score);
  }
}
