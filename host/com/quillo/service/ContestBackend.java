package com.quillo.service;

/**
 * A contest backend: the server functions of the contest, each called by its name with a JSON
 * object as payload and answering a JSON object. The embedded backend keeps everything in SQLite
 * in the host process; another backend may answer the same calls from a server. Every backend
 * follows the rules in host/README.md and passes the cases in host/conformance/.
 *
 * <p>Functions: createInstallation, createUser, getUser, updateUserScores, getUserRank,
 * getRankLists, getNearerRanks, getTopRanks, getStartOfDay, getBasicData, getServerTime,
 * reportLuckyWinner, registerRecharge. Calls are safe from any thread; an answer that reports a
 * stored change is given only after the change is committed.
 */
public interface ContestBackend extends AutoCloseable {
  String call(String function, String payload) throws BackendException;

  @Override
  void close();
}
