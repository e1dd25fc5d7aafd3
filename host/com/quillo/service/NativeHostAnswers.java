package com.quillo.service;

import com.quillo.social.ParseManager;

/**
 * Delivers the service's answers to the core through the host's native entry points (the core
 * moves each onto its game thread). A core library that lacks an entry point loses that answer
 * with one line on the error stream.
 */
public final class NativeHostAnswers implements HostAnswers {
  private interface Delivery {
    void run();
  }

  private static void deliver(String name, Delivery delivery) {
    try {
      delivery.run();
    } catch (UnsatisfiedLinkError e) {
      System.err.println("contest service: the core has no entry point " + name + "; answer dropped");
    }
  }

  @Override
  public void setNetworkTime(String millis) {
    deliver("setNetworkTime", () -> ParseManager.setNetworkTime(millis));
  }

  @Override
  public void GetObjectIDParse(String objectId) {
    deliver("GetObjectIDParse", () -> ParseManager.GetObjectIDParse(objectId));
  }

  @Override
  public void setInstallationID(String installationId) {
    deliver("setInstallationID", () -> ParseManager.setInstallationID(installationId));
  }

  @Override
  public void registerSocialComponentCallback(int code, String text1, String text2, String text3) {
    deliver("registerSocialComponentCallback",
        () -> ParseManager.registerSocialComponentCallback(code, text1, text2, text3));
  }

  @Override
  public void ranksFetchedCallbackDaily(float rank) {
    deliver("ranksFetchedCallbackDaily", () -> ParseManager.ranksFetchedCallbackDaily(rank));
  }

  @Override
  public void ranksFetchedCallbackMonthly(float rank) {
    deliver("ranksFetchedCallbackMonthly", () -> ParseManager.ranksFetchedCallbackMonthly(rank));
  }

  @Override
  public void fetchInitialRecords(Object[] v) {
    deliver("fetchInitialRecords", () -> ParseManager.fetchInitialRecords(
        (Integer) v[0], (String) v[1], (String) v[2], (String) v[3], (String) v[4], (String) v[5],
        (Boolean) v[6], (Integer) v[7], (String) v[8], (String) v[9], (String) v[10], (String) v[11],
        (Integer) v[12], (Integer) v[13], (Integer) v[14], (Integer) v[15], (Integer) v[16], (Integer) v[17],
        (Float) v[18], (String) v[19], (String) v[20], (Integer) v[21], (Integer) v[22], (Integer) v[23],
        (Integer) v[24], (Integer) v[25], (String) v[26], (String) v[27], (String) v[28], (Integer) v[29],
        (String) v[30], (String) v[31], (Integer) v[32], (String) v[33], (String) v[34]));
  }

  @Override
  public void fetchBasicGameData(int unused, float version, boolean maintenance, int friendBoostPercent,
                                 int maxFriendBoostPercent, int movesAllowed, int pointsPerCombo, int day, int month) {
    deliver("fetchBasicGameData", () -> ParseManager.fetchBasicGameData(unused, version, maintenance,
        friendBoostPercent, maxFriendBoostPercent, movesAllowed, pointsPerCombo, day, month));
  }
}
