package com.quillo.service;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Captures the service's answers in order: each is the entry point's name and its values. */
class RecordedAnswers implements HostAnswers {
  final List<Object[]> answers = new ArrayList<>();

  private void add(String name, Object... values) {
    Object[] answer = new Object[values.length + 1];
    answer[0] = name;
    System.arraycopy(values, 0, answer, 1, values.length);
    synchronized (answers) {
      answers.add(answer);
    }
  }

  /** The answers so far, emptied. */
  List<Object[]> take() {
    synchronized (answers) {
      List<Object[]> out = new ArrayList<>(answers);
      answers.clear();
      return out;
    }
  }

  static String show(List<Object[]> answers) {
    StringBuilder s = new StringBuilder();
    for (Object[] a : answers) s.append(Arrays.deepToString(a)).append('\n');
    return s.toString();
  }

  @Override
  public void setNetworkTime(String millis) {
    add("setNetworkTime", millis);
  }

  @Override
  public void GetObjectIDParse(String objectId) {
    add("GetObjectIDParse", objectId);
  }

  @Override
  public void setInstallationID(String installationId) {
    add("setInstallationID", installationId);
  }

  @Override
  public void registerSocialComponentCallback(int code, String text1, String text2, String text3) {
    add("registerSocialComponentCallback", code, text1, text2, text3);
  }

  @Override
  public void ranksFetchedCallbackDaily(float rank) {
    add("ranksFetchedCallbackDaily", rank);
  }

  @Override
  public void ranksFetchedCallbackMonthly(float rank) {
    add("ranksFetchedCallbackMonthly", rank);
  }

  @Override
  public void fetchInitialRecords(Object[] values) {
    add("fetchInitialRecords", (Object) values.clone());
  }

  @Override
  public void fetchBasicGameData(int unused, float version, boolean maintenance, int friendBoostPercent,
                                 int maxFriendBoostPercent, int movesAllowed, int pointsPerCombo, int day, int month) {
    add("fetchBasicGameData", unused, version, maintenance, friendBoostPercent, maxFriendBoostPercent, movesAllowed,
        pointsPerCombo, day, month);
  }
}
