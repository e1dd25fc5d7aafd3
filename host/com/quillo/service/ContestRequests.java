package com.quillo.service;

/**
 * The host's contest requests as the service takes them, one method per host call (the host
 * passes on only the values the service uses). Kept free of the service's libraries, so that a
 * host without them still loads and only records its calls.
 */
public interface ContestRequests {
  void setWritablePath(String path);

  void initializeParseInstallation();

  void getTime();

  void saveParseUser(String userName, String userContact);

  void updateUserScores(float dailyScore, float monthlyScore, int level, float rewardAmount, int dailySession,
                        int monthlySession, String userName, String userContact, int isDailyLuckyWinner,
                        String requestTag, float freeBoosterUsedCount, int room, String userOperator);

  void iAmALuckyWinner(String userName, String userContact, float score, String sessionDate);

  void registerRechargeInfo(String userName, String userContact, float amount);

  void fetchUserRankDaily();

  void fetchUserRankMonthly();

  void fetchRanksFromServer(int dailyRows, int monthlyRows);

  void fetchNearerRanks(int rows);

  void fetchTopRanks(int rows);

  void checkInitialDataFromCloud();

  void checkBasicDataFromCloud();

  String currentUserId();
}
