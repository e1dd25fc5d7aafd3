package com.quillo.service;

/**
 * The embedded backend's database schema, version by version, and the rank counts it makes
 * possible. A database records its version in PRAGMA user_version; the backend applies the
 * missing versions in one transaction when it opens the file.
 */
final class EmbeddedSchema {
  private EmbeddedSchema() {}

  /** The schema, version by version; a database is brought up to the last one when opened. */
  public static final String[][] MIGRATIONS = {
    {
      "CREATE TABLE Meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
      "CREATE TABLE Installation (objectId TEXT PRIMARY KEY, createdAt INTEGER NOT NULL, updatedAt INTEGER NOT NULL)",
      "CREATE TABLE User (objectId TEXT PRIMARY KEY, name TEXT NOT NULL, contact TEXT NOT NULL,"
          + " installationId TEXT NOT NULL DEFAULT '', operator TEXT NOT NULL DEFAULT '',"
          + " level INTEGER NOT NULL DEFAULT 1, rewardAmount REAL NOT NULL DEFAULT 0,"
          + " isDailyLuckyWinner INTEGER NOT NULL DEFAULT 0, freeBoosterUsedCount REAL NOT NULL DEFAULT 0,"
          + " friendsCount INTEGER NOT NULL DEFAULT 0, room INTEGER NOT NULL DEFAULT 0,"
          + " roomDay INTEGER NOT NULL DEFAULT 0, isRival INTEGER NOT NULL DEFAULT 0,"
          + " createdAt INTEGER NOT NULL, updatedAt INTEGER NOT NULL)",
      "CREATE INDEX User_rivals ON User (isRival, room)",
      "CREATE TABLE DailyScore (objectId TEXT PRIMARY KEY, userId TEXT NOT NULL REFERENCES User(objectId),"
          + " room INTEGER NOT NULL, day INTEGER NOT NULL, total REAL NOT NULL, sessions INTEGER NOT NULL,"
          + " createdAt INTEGER NOT NULL, updatedAt INTEGER NOT NULL, UNIQUE (userId, room, day))",
      "CREATE INDEX DailyScore_rank ON DailyScore (room, day, total DESC, userId)",
      "CREATE TABLE MonthlyScore (objectId TEXT PRIMARY KEY, userId TEXT NOT NULL REFERENCES User(objectId),"
          + " month INTEGER NOT NULL, total REAL NOT NULL, sessions INTEGER NOT NULL,"
          + " createdAt INTEGER NOT NULL, updatedAt INTEGER NOT NULL, UNIQUE (userId, month))",
      "CREATE INDEX MonthlyScore_rank ON MonthlyScore (month, total DESC, userId)",
      "CREATE TABLE Winner (objectId TEXT PRIMARY KEY, period TEXT NOT NULL, number INTEGER NOT NULL,"
          + " room INTEGER NOT NULL, position INTEGER NOT NULL, userId TEXT NOT NULL, score REAL NOT NULL,"
          + " amount REAL NOT NULL, createdAt INTEGER NOT NULL, updatedAt INTEGER NOT NULL,"
          + " UNIQUE (period, number, room, position))",
      "CREATE TABLE LuckyWinner (objectId TEXT PRIMARY KEY, userId TEXT NOT NULL, day INTEGER NOT NULL,"
          + " name TEXT NOT NULL, contact TEXT NOT NULL, score REAL NOT NULL, sessionDate TEXT NOT NULL,"
          + " verified INTEGER NOT NULL, createdAt INTEGER NOT NULL, updatedAt INTEGER NOT NULL)",
      "CREATE TABLE RechargeClaim (objectId TEXT PRIMARY KEY, userId TEXT NOT NULL, name TEXT NOT NULL,"
          + " contact TEXT NOT NULL, amount REAL NOT NULL, claimed REAL NOT NULL,"
          + " createdAt INTEGER NOT NULL, updatedAt INTEGER NOT NULL)",
    },
    {
      // Rank counts: how many players of a room and day (or of a month) have a total in each
      // bucket, bucket = whole part of the square root of the total, kept by triggers. A rank
      // then adds up the buckets above the player's and counts only within its own bucket.
      "CREATE TABLE DailyRankBucket (room INTEGER NOT NULL, day INTEGER NOT NULL, bucket INTEGER NOT NULL,"
          + " players INTEGER NOT NULL, PRIMARY KEY (room, day, bucket)) WITHOUT ROWID",
      "CREATE TABLE MonthlyRankBucket (month INTEGER NOT NULL, bucket INTEGER NOT NULL, players INTEGER NOT NULL,"
          + " PRIMARY KEY (month, bucket)) WITHOUT ROWID",
      "INSERT INTO DailyRankBucket SELECT room, day, " + bucket("total") + ", count(*) FROM DailyScore"
          + " GROUP BY 1, 2, 3",
      "INSERT INTO MonthlyRankBucket SELECT month, " + bucket("total") + ", count(*) FROM MonthlyScore GROUP BY 1, 2",
      "CREATE TRIGGER DailyScore_bucket_insert AFTER INSERT ON DailyScore BEGIN " + addDailyBucket("NEW") + " END",
      "CREATE TRIGGER DailyScore_bucket_update AFTER UPDATE OF room, day, total ON DailyScore BEGIN "
          + removeDailyBucket("OLD") + " " + addDailyBucket("NEW") + " END",
      "CREATE TRIGGER DailyScore_bucket_delete AFTER DELETE ON DailyScore BEGIN " + removeDailyBucket("OLD") + " END",
      "CREATE TRIGGER MonthlyScore_bucket_insert AFTER INSERT ON MonthlyScore BEGIN " + addMonthlyBucket("NEW")
          + " END",
      "CREATE TRIGGER MonthlyScore_bucket_update AFTER UPDATE OF month, total ON MonthlyScore BEGIN "
          + removeMonthlyBucket("OLD") + " " + addMonthlyBucket("NEW") + " END",
      "CREATE TRIGGER MonthlyScore_bucket_delete AFTER DELETE ON MonthlyScore BEGIN " + removeMonthlyBucket("OLD")
          + " END",
    },
  };

  static String bucket(String total) {
    return "CAST(sqrt(" + total + ") AS INTEGER)";
  }

  private static String addDailyBucket(String row) {
    return "INSERT INTO DailyRankBucket VALUES (" + row + ".room, " + row + ".day, " + bucket(row + ".total")
        + ", 1) ON CONFLICT (room, day, bucket) DO UPDATE SET players = players + 1;";
  }

  private static String removeDailyBucket(String row) {
    return "UPDATE DailyRankBucket SET players = players - 1 WHERE room = " + row + ".room AND day = " + row
        + ".day AND bucket = " + bucket(row + ".total") + ";";
  }

  private static String addMonthlyBucket(String row) {
    return "INSERT INTO MonthlyRankBucket VALUES (" + row + ".month, " + bucket(row + ".total")
        + ", 1) ON CONFLICT (month, bucket) DO UPDATE SET players = players + 1;";
  }

  private static String removeMonthlyBucket(String row) {
    return "UPDATE MonthlyRankBucket SET players = players - 1 WHERE month = " + row + ".month AND bucket = "
        + bucket(row + ".total") + ";";
  }

  /** Players of a room and day with a total above ?3 (room ?1, day ?2). */
  static final String HIGHER_DAILY = "SELECT (SELECT coalesce(sum(players), 0) FROM DailyRankBucket"
      + " WHERE room = ?1 AND day = ?2 AND bucket > " + bucket("?3") + ") + (SELECT count(*) FROM DailyScore"
      + " WHERE room = ?1 AND day = ?2 AND total > ?3 AND total < (" + bucket("?3") + " + 2) * (" + bucket("?3")
      + " + 2) AND " + bucket("total") + " = " + bucket("?3") + ")";

  /** Players of month ?1 with a total above ?2. */
  static final String HIGHER_MONTHLY = "SELECT (SELECT coalesce(sum(players), 0) FROM MonthlyRankBucket"
      + " WHERE month = ?1 AND bucket > " + bucket("?2") + ") + (SELECT count(*) FROM MonthlyScore"
      + " WHERE month = ?1 AND total > ?2 AND total < (" + bucket("?2") + " + 2) * (" + bucket("?2")
      + " + 2) AND " + bucket("total") + " = " + bucket("?2") + ")";
}
