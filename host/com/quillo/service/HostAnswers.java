package com.quillo.service;

/**
 * Where the answers of the contest service go: the core's native entry points of the host
 * classes in the game, a recorder in tests. Called from the service's worker thread.
 */
public interface HostAnswers {
  void setNetworkTime(String millis);

  void GetObjectIDParse(String objectId);

  void setInstallationID(String installationId);

  void registerSocialComponentCallback(int code, String text1, String text2, String text3);

  void ranksFetchedCallbackDaily(float rank);

  void ranksFetchedCallbackMonthly(float rank);

  /** The start-of-day answer: its 35 values in order (value k at index k - 1). */
  void fetchInitialRecords(Object[] values);

  void fetchBasicGameData(int unused, float version, boolean maintenance, int friendBoostPercent,
                          int maxFriendBoostPercent, int movesAllowed, int pointsPerCombo, int day, int month);
}
