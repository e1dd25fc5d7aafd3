package com.quillo.service;

import com.google.gson.JsonArray;
import com.google.gson.JsonObject;
import java.nio.file.Path;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.sql.Statement;
import java.util.ArrayList;
import java.util.List;

/**
 * The contest backend embedded in the host: one SQLite database (WAL mode) in the writable
 * folder, one table per record class, each record with a 10-character object id and its created
 * and updated times. One connection, one call at a time; a call that writes runs in one
 * transaction and answers only after the commit. A second process on the same file waits for
 * the other's transaction (up to the busy timeout) and then gets a BUSY failure.
 */
public final class EmbeddedBackend implements ContestBackend {
  public static final String FILE_NAME = "contest-service.db";
  static final int BUSY_TIMEOUT_MILLIS = 10_000;
  static final long RIVAL_TICK_MILLIS = 60_000;
  static final int SQLITE_BUSY = 5;
  static final int SQLITE_LOCKED = 6;

  /** The schema, version by version; a database is brought up to the last one when opened. */
  static final String[][] MIGRATIONS = {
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

  private final Connection db;
  private final ContestRules rules;
  private final ServiceClock clock;
  // What this connection last found done, so that most calls need not look: the day and month
  // whose predecessors are settled, and the moment the rivals last played.
  private int checkedDay = -1;
  private int checkedMonth = -1;
  private long checkedTick = Long.MIN_VALUE;

  private EmbeddedBackend(Connection db, ContestRules rules, ServiceClock clock) {
    this.db = db;
    this.rules = rules;
    this.clock = clock;
  }

  /** Opens (creating when needed) the database file and brings its schema up to date. */
  public static EmbeddedBackend open(Path file, ContestRules rules, ServiceClock clock, boolean fullSync)
      throws BackendException {
    return open(file, rules, clock, fullSync, BUSY_TIMEOUT_MILLIS);
  }

  static EmbeddedBackend open(Path file, ContestRules rules, ServiceClock clock, boolean fullSync, int busyMillis)
      throws BackendException {
    Connection db = null;
    try {
      db = DriverManager.getConnection("jdbc:sqlite:" + file.toAbsolutePath());
      try (Statement s = db.createStatement()) {
        s.execute("PRAGMA busy_timeout = " + busyMillis);
        s.execute("PRAGMA journal_mode = WAL");
        s.execute("PRAGMA synchronous = " + (fullSync ? "FULL" : "NORMAL"));
        s.execute("PRAGMA foreign_keys = ON");
      }
      EmbeddedBackend backend = new EmbeddedBackend(db, rules, clock);
      backend.migrate();
      backend.seedRivals();
      return backend;
    } catch (SQLException e) {
      closeQuietly(db);
      throw failure("cannot open " + file, e);
    } catch (BackendException e) {
      closeQuietly(db);
      throw e;
    }
  }

  public int schemaVersion() throws BackendException {
    try {
      return userVersion();
    } catch (SQLException e) {
      throw failure("schema version", e);
    }
  }

  @Override
  public synchronized void close() {
    closeQuietly(db);
  }

  @Override
  public synchronized String call(String function, String payloadText) throws BackendException {
    Payload p = Payload.parse(payloadText);
    try {
      long now = clock.nowMillis();
      switch (function) {
        case "getServerTime":
          return answer("time", now);
        case "getBasicData":
          return basicData(now).toString();
        case "createInstallation":
          return inTransaction(() -> createInstallation(now));
        case "createUser":
          return inTransaction(() -> createUser(p, now));
        case "getUser":
          return getUser(p.objectId("userId"));
        default:
          break;
      }
      keepUp(now);
      switch (function) {
        case "updateUserScores":
          return inTransaction(() -> updateUserScores(p, now));
        case "getUserRank":
          return userRank(p, now);
        case "getRankLists":
          return rankLists(p, now);
        case "getNearerRanks":
          return nearerRanks(p, now);
        case "getTopRanks":
          return topRanks(p, now);
        case "getStartOfDay":
          return startOfDay(p, now);
        case "reportLuckyWinner":
          return inTransaction(() -> reportLuckyWinner(p, now));
        case "registerRecharge":
          return inTransaction(() -> registerRecharge(p, now));
        default:
          throw BackendException.badRequest("unknown function " + function);
      }
    } catch (SQLException e) {
      throw failure(function, e);
    }
  }

  // ---- schema ----

  private void migrate() throws SQLException, BackendException {
    if (userVersion() >= MIGRATIONS.length) return;
    inTransaction(() -> {
      int version = userVersion();  // again, now that the write lock is held
      if (version > MIGRATIONS.length) throw failure("the database is newer than this service", null);
      for (int v = version; v < MIGRATIONS.length; ++v) {
        try (Statement s = db.createStatement()) {
          for (String sql : MIGRATIONS[v]) s.execute(sql);
          s.execute("PRAGMA user_version = " + (v + 1));
        }
      }
      return "";
    });
  }

  private int userVersion() throws SQLException {
    try (Statement s = db.createStatement(); ResultSet r = s.executeQuery("PRAGMA user_version")) {
      return r.next() ? r.getInt(1) : 0;
    }
  }

  private void seedRivals() throws SQLException, BackendException {
    String wanted = rules.seed + ":" + rules.rivalsPerRoom + ":" + rules.data.roomCount();
    if (wanted.equals(meta("rivals", ""))) return;
    inTransaction(() -> {
      long now = clock.nowMillis();
      try (PreparedStatement insert = db.prepareStatement(
          "INSERT OR IGNORE INTO User (objectId, name, contact, room, isRival, createdAt, updatedAt)"
              + " VALUES (?, ?, '', ?, 1, ?, ?)")) {
        for (int room = 0; room < rules.data.roomCount(); ++room) {
          for (int i = 0; i < rules.rivalsPerRoom; ++i) {
            insert.setString(1, rules.rivalId(room, i));
            insert.setString(2, rules.rivalName(room, i));
            insert.setInt(3, room);
            insert.setLong(4, now);
            insert.setLong(5, now);
            insert.addBatch();
          }
        }
        insert.executeBatch();
      }
      setMeta("rivals", wanted);
      setMeta("rivalTick", "0");
      return "";
    });
  }

  // ---- the clock's work: rivals play on, past days and months are settled ----

  private void keepUp(long now) throws SQLException, BackendException {
    int day = rules.calendar.day(now);
    int month = rules.calendar.month(now);
    boolean tickFresh = rules.rivalsPerRoom == 0 || (now >= checkedTick && now - checkedTick < RIVAL_TICK_MILLIS);
    if (day == checkedDay && month == checkedMonth && tickFresh) return;
    keepUpNow(now, day, month);
    checkedDay = day;
    checkedMonth = month;
  }

  private void keepUpNow(long now, int day, int month) throws SQLException, BackendException {
    long lastTick = Long.parseLong(meta("rivalTick", "0"));
    boolean tickDue = rules.rivalsPerRoom > 0 && (now - lastTick >= RIVAL_TICK_MILLIS || now < lastTick);
    boolean settleDue = day > 1 && Integer.parseInt(meta("settledDay", "0")) < day - 1
        || month > 1 && Integer.parseInt(meta("settledMonth", "0")) < month - 1;
    if (!tickDue && !settleDue) {
      checkedTick = lastTick;
      return;
    }
    inTransaction(() -> {
      // Checked again under the write lock: another process may have settled meanwhile.
      if (day > 1 && Integer.parseInt(meta("settledDay", "0")) < day - 1) settle(day - 1, now);
      if (month > 1 && Integer.parseInt(meta("settledMonth", "0")) < month - 1) settleMonth(month - 1, now);
      if (rules.rivalsPerRoom > 0) playRivals(day, now);
      setMeta("rivalTick", Long.toString(now));
      return "";
    });
    checkedTick = now;
  }

  /** Every rival's daily and monthly totals as they stand at `until` on contest day `day`. */
  private void playRivals(int day, long until) throws SQLException {
    int month = rules.calendar.monthOfDay(day);
    try (PreparedStatement daily = db.prepareStatement(
            "INSERT INTO DailyScore (objectId, userId, room, day, total, sessions, createdAt, updatedAt)"
                + " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (userId, room, day) DO UPDATE SET"
                + " total = excluded.total, sessions = excluded.sessions, updatedAt = excluded.updatedAt"
                + " WHERE total <> excluded.total");
        PreparedStatement monthly = db.prepareStatement(
            "INSERT INTO MonthlyScore (objectId, userId, month, total, sessions, createdAt, updatedAt)"
                + " VALUES (?, ?, ?, ?, 0, ?, ?) ON CONFLICT (userId, month) DO UPDATE SET"
                + " total = excluded.total, updatedAt = excluded.updatedAt WHERE total <> excluded.total")) {
      for (int room = 0; room < rules.data.roomCount(); ++room) {
        for (int i = 0; i < rules.rivalsPerRoom; ++i) {
          String id = rules.rivalId(room, i);
          ContestRules.RivalDay played = rules.rivalDay(room, i, day, until);
          if (played.sessions > 0) {
            daily.setString(1, ObjectIds.next());
            daily.setString(2, id);
            daily.setInt(3, room);
            daily.setInt(4, day);
            daily.setDouble(5, played.total);
            daily.setInt(6, played.sessions);
            daily.setLong(7, played.lastSessionMillis);
            daily.setLong(8, played.lastSessionMillis);
            daily.addBatch();
          }
          double monthTotal = rules.rivalMonthTotal(room, i, month, until);
          if (monthTotal > 0) {
            monthly.setString(1, ObjectIds.next());
            monthly.setString(2, id);
            monthly.setInt(3, month);
            monthly.setDouble(4, monthTotal);
            monthly.setLong(5, played.lastSessionMillis);
            monthly.setLong(6, played.lastSessionMillis);
            monthly.addBatch();
          }
        }
      }
      daily.executeBatch();
      monthly.executeBatch();
    }
  }

  /** The winners of a finished day (per room) and, when it ended a month, of that month. */
  private void settle(int day, long now) throws SQLException {
    long dayEnd = rules.calendar.dayStartMillis(day + 1) - 1;
    if (rules.rivalsPerRoom > 0) playRivals(day, dayEnd);
    int listLength = Math.max(1, rules.data.integer("winnerListLength"));
    for (int room = -1; room < rules.data.roomCount(); ++room) {
      try (PreparedStatement q = db.prepareStatement("SELECT userId, total FROM DailyScore WHERE room = ?"
          + " AND day = ? AND total > 0 ORDER BY total DESC, updatedAt, userId LIMIT ?")) {
        bind(q, room, day, listLength);
        storeWinners("day", day, room, now, rules.data.number("dailyWinnerPrize"), q);
      }
    }
    setMeta("settledDay", Integer.toString(day));
  }

  /** The winners of a finished month, from the monthly totals as they stand at its end. */
  private void settleMonth(int month, long now) throws SQLException {
    int lastDay = rules.calendar.firstDayOfMonth(month + 1) - 1;
    if (rules.rivalsPerRoom > 0) playRivals(lastDay, rules.calendar.dayStartMillis(lastDay + 1) - 1);
    int listLength = Math.max(1, rules.data.integer("winnerListLength"));
    try (PreparedStatement q = db.prepareStatement("SELECT userId, total FROM MonthlyScore WHERE month = ?"
        + " AND total > 0 ORDER BY total DESC, updatedAt, userId LIMIT ?")) {
      bind(q, month, listLength);
      storeWinners("month", month, 0, now, rules.data.number("monthlyWinnerPrize"), q);
    }
    setMeta("settledMonth", Integer.toString(month));
  }

  /** Stores the rows of a winner query as positions 1, 2, ...; position 1 gets the prize. */
  private void storeWinners(String period, int number, int room, long now, double prize, PreparedStatement query)
      throws SQLException {
    try (PreparedStatement insert = db.prepareStatement(
            "INSERT OR IGNORE INTO Winner (objectId, period, number, room, position, userId, score, amount,"
                + " createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        ResultSet r = query.executeQuery()) {
      int position = 0;
      while (r.next()) {
        ++position;
        bind(insert, ObjectIds.next(), period, number, room, position, r.getString(1), r.getDouble(2),
            position == 1 ? prize : 0.0, now, now);
        insert.executeUpdate();
      }
    }
  }

  // ---- functions ----

  private String createInstallation(long now) throws SQLException {
    String id = ObjectIds.next();
    try (PreparedStatement s = db.prepareStatement("INSERT INTO Installation VALUES (?, ?, ?)")) {
      s.setString(1, id);
      s.setLong(2, now);
      s.setLong(3, now);
      s.executeUpdate();
    }
    return answer("objectId", id);
  }

  private String createUser(Payload p, long now) throws SQLException, BackendException {
    String name = p.optionalText("name", ContestRules.MAX_NAME, "");
    String contact = p.optionalText("contact", ContestRules.MAX_CONTACT, "");
    String installation = p.optionalText("installationId", ObjectIds.LENGTH, "");
    String id = ObjectIds.next();
    try (PreparedStatement s = db.prepareStatement(
        "INSERT INTO User (objectId, name, contact, installationId, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?)")) {
      s.setString(1, id);
      s.setString(2, name);
      s.setString(3, contact);
      s.setString(4, installation);
      s.setLong(5, now);
      s.setLong(6, now);
      s.executeUpdate();
    }
    JsonObject answer = new JsonObject();
    answer.addProperty("objectId", id);
    answer.addProperty("createdAt", now);
    return answer.toString();
  }

  private String getUser(String userId) throws SQLException, BackendException {
    try (PreparedStatement s = db.prepareStatement(
        "SELECT name, contact, level, rewardAmount, room, roomDay FROM User WHERE objectId = ? AND isRival = 0")) {
      s.setString(1, userId);
      try (ResultSet r = s.executeQuery()) {
        if (!r.next()) throw notFound(userId);
        JsonObject answer = new JsonObject();
        answer.addProperty("objectId", userId);
        answer.addProperty("name", r.getString(1));
        answer.addProperty("contact", r.getString(2));
        answer.addProperty("level", r.getInt(3));
        answer.addProperty("rewardAmount", r.getDouble(4));
        answer.addProperty("room", r.getInt(5));
        answer.addProperty("roomDay", r.getInt(6));
        return answer.toString();
      }
    }
  }

  private String updateUserScores(Payload p, long now) throws SQLException, BackendException {
    String userId = p.objectId("userId");
    double max = rules.maxSubmission();
    double daily = p.number("dailyScore", 0, max);
    double monthly = p.number("monthlyScore", 0, max);
    int dailySession = p.optionalInteger("dailySession", 0, 1, 0);
    int monthlySession = p.optionalInteger("monthlySession", 0, 1, 0);
    double reward = p.optionalNumber("rewardAmount", 0, 1e9, 0);
    String name = p.text("name", ContestRules.MAX_NAME);
    String contact = p.text("contact", ContestRules.MAX_CONTACT);
    String operator = p.optionalText("operator", ContestRules.MAX_OPERATOR, "");
    int lucky = p.optionalInteger("isDailyLuckyWinner", 0, 1, 0);
    double freeBoosters = p.optionalNumber("freeBoosterUsedCount", 0, 1e9, 0);
    int room = p.optionalInteger("room", -1, Integer.MAX_VALUE, 0);
    if (!rules.isValidRoom(room)) throw BackendException.badRequest("no room " + room);
    requireUser(userId);
    int day = rules.calendar.day(now);
    int month = rules.calendar.month(now);
    double dailyTotal = addDaily(userId, room, day, daily, dailySession, now);
    double monthlyTotal = addMonthly(userId, month, monthly, monthlySession, now);
    int level = rules.level(monthlyTotal);
    try (PreparedStatement s = db.prepareStatement(
        "UPDATE User SET name = ?, contact = ?, operator = ?, rewardAmount = ?, isDailyLuckyWinner = ?,"
            + " freeBoosterUsedCount = ?, room = ?, roomDay = ?, level = ?, updatedAt = ? WHERE objectId = ?")) {
      s.setString(1, name);
      s.setString(2, contact);
      s.setString(3, operator);
      s.setDouble(4, reward);
      s.setInt(5, lucky);
      s.setDouble(6, freeBoosters);
      s.setInt(7, room);
      s.setInt(8, day);
      s.setInt(9, level);
      s.setLong(10, now);
      s.setString(11, userId);
      s.executeUpdate();
    }
    JsonObject answer = new JsonObject();
    answer.addProperty("daily", dailyTotal);
    answer.addProperty("monthly", monthlyTotal);
    answer.addProperty("level", level);
    answer.addProperty("day", day);
    answer.addProperty("month", month);
    return answer.toString();
  }

  private double addDaily(String userId, int room, int day, double score, int sessions, long now) throws SQLException {
    try (PreparedStatement s = db.prepareStatement(
        "INSERT INTO DailyScore (objectId, userId, room, day, total, sessions, createdAt, updatedAt)"
            + " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (userId, room, day) DO UPDATE SET"
            + " total = total + excluded.total, sessions = sessions + excluded.sessions,"
            + " updatedAt = excluded.updatedAt RETURNING total")) {
      s.setString(1, ObjectIds.next());
      s.setString(2, userId);
      s.setInt(3, room);
      s.setInt(4, day);
      s.setDouble(5, score);
      s.setInt(6, sessions);
      s.setLong(7, now);
      s.setLong(8, now);
      try (ResultSet r = s.executeQuery()) {
        r.next();
        return r.getDouble(1);
      }
    }
  }

  private double addMonthly(String userId, int month, double score, int sessions, long now) throws SQLException {
    try (PreparedStatement s = db.prepareStatement(
        "INSERT INTO MonthlyScore (objectId, userId, month, total, sessions, createdAt, updatedAt)"
            + " VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (userId, month) DO UPDATE SET"
            + " total = total + excluded.total, sessions = sessions + excluded.sessions,"
            + " updatedAt = excluded.updatedAt RETURNING total")) {
      s.setString(1, ObjectIds.next());
      s.setString(2, userId);
      s.setInt(3, month);
      s.setDouble(4, score);
      s.setInt(5, sessions);
      s.setLong(6, now);
      s.setLong(7, now);
      try (ResultSet r = s.executeQuery()) {
        r.next();
        return r.getDouble(1);
      }
    }
  }

  /** Where a player stands today: the room of its latest submission and its total there. */
  private static final class Standing {
    int room;
    double daily;
    double monthly;
  }

  private Standing standing(String userId, long now) throws SQLException, BackendException {
    int day = rules.calendar.day(now);
    Standing st = new Standing();
    try (PreparedStatement s = db.prepareStatement(
        "SELECT u.room, (SELECT total FROM DailyScore d WHERE d.userId = u.objectId AND d.room = u.room AND d.day = ?),"
            + " (SELECT total FROM MonthlyScore m WHERE m.userId = u.objectId AND m.month = ?)"
            + " FROM User u WHERE u.objectId = ? AND u.isRival = 0")) {
      s.setInt(1, day);
      s.setInt(2, rules.calendar.month(now));
      s.setString(3, userId);
      try (ResultSet r = s.executeQuery()) {
        if (!r.next()) throw notFound(userId);
        st.room = r.getInt(1);
        st.daily = r.getDouble(2);
        st.monthly = r.getDouble(3);
      }
    }
    return st;
  }

  private String userRank(Payload p, long now) throws SQLException, BackendException {
    String userId = p.objectId("userId");
    String period = p.text("period", 16);
    Standing st = standing(userId, now);
    long higher;
    if (period.equals("daily")) {
      higher = count(HIGHER_DAILY, st.room, rules.calendar.day(now), st.daily);
    } else if (period.equals("monthly")) {
      higher = count(HIGHER_MONTHLY, rules.calendar.month(now), st.monthly);
    } else {
      throw BackendException.badRequest("no period " + period);
    }
    JsonObject answer = new JsonObject();
    answer.addProperty("rank", higher + 1);
    answer.addProperty("total", period.equals("daily") ? st.daily : st.monthly);
    return answer.toString();
  }

  private static final String DAILY_ROWS =
      "SELECT d.userId, u.name, u.installationId, u.friendsCount, d.total,"
          + " (SELECT m.total FROM MonthlyScore m WHERE m.userId = d.userId AND m.month = ?), d.updatedAt"
          + " FROM DailyScore d JOIN User u ON u.objectId = d.userId WHERE d.room = ? AND d.day = ?";

  private String rankLists(Payload p, long now) throws SQLException, BackendException {
    String userId = p.objectId("userId");
    int dailyRows = listLength(p.optionalInteger("dailyRows", -1, Integer.MAX_VALUE, -1));
    int monthlyRows = listLength(p.optionalInteger("monthlyRows", -1, Integer.MAX_VALUE, -1));
    Standing st = standing(userId, now);
    int month = rules.calendar.month(now);
    JsonObject answer = new JsonObject();
    answer.add("daily", rankedRows(DAILY_ROWS + " ORDER BY d.total DESC, d.userId LIMIT ?", now, 1,
        month, st.room, rules.calendar.day(now), dailyRows));
    answer.add("monthly", rankedRows(
        "SELECT m.userId, u.name, u.installationId, u.friendsCount, NULL, m.total, m.updatedAt"
            + " FROM MonthlyScore m JOIN User u ON u.objectId = m.userId WHERE m.month = ?"
            + " ORDER BY m.total DESC, m.userId LIMIT ?", now, 1, month, monthlyRows));
    return answer.toString();
  }

  private static int listLength(int asked) {
    return asked <= 0 ? ContestRules.DEFAULT_LIST_ROWS : Math.min(asked, ContestRules.MAX_LIST_ROWS);
  }

  private String topRanks(Payload p, long now) throws SQLException, BackendException {
    Standing st = standing(p.objectId("userId"), now);
    JsonObject answer = new JsonObject();
    answer.add("rows", rankedRows(DAILY_ROWS + " ORDER BY d.total DESC, d.userId LIMIT ?", now, 1,
        rules.calendar.month(now), st.room, rules.calendar.day(now), ContestRules.TOP_ROWS));
    return answer.toString();
  }

  /**
   * The rows just above and just below a player in the daily order (total falling, then object
   * id), found by keyset from the player's place, never by skipping rows.
   */
  private String nearerRanks(Payload p, long now) throws SQLException, BackendException {
    String userId = p.objectId("userId");
    int asked = p.optionalInteger("rows", -1, Integer.MAX_VALUE, -1);
    int n = asked <= 0 ? ContestRules.DEFAULT_NEARER_ROWS : Math.min(asked, ContestRules.MAX_NEARER_ROWS);
    Standing st = standing(userId, now);
    int day = rules.calendar.day(now);
    int month = rules.calendar.month(now);
    // "total >= t" first, so that the index range starts at the player (an OR alone scans the day).
    List<JsonObject> above = rows(DAILY_ROWS + " AND d.total >= ? AND (d.total > ? OR d.userId < ?)"
        + " ORDER BY d.total, d.userId DESC LIMIT ?", now, month, st.room, day, st.daily, st.daily, userId, n);
    java.util.Collections.reverse(above);
    List<JsonObject> window = new ArrayList<>(above);
    window.addAll(rows(DAILY_ROWS + " AND d.userId = ?", now, month, st.room, day, userId));
    window.addAll(rows(DAILY_ROWS + " AND d.total <= ? AND (d.total < ? OR d.userId > ?)"
        + " ORDER BY d.total DESC, d.userId LIMIT ?", now, month, st.room, day, st.daily, st.daily, userId, n));
    if (!window.isEmpty()) {
      double firstTotal = window.get(0).get("daily").getAsDouble();
      String firstId = window.get(0).get("objectId").getAsString();
      long strictlyAbove = count(HIGHER_DAILY, st.room, day, firstTotal);
      long tiedBefore = count("SELECT count(*) FROM DailyScore WHERE room = ? AND day = ? AND total = ? AND userId < ?",
          st.room, day, firstTotal, firstId);
      assignRanks(window, strictlyAbove, tiedBefore);
    }
    JsonArray answerRows = new JsonArray();
    window.forEach(answerRows::add);
    JsonObject answer = new JsonObject();
    answer.add("rows", answerRows);
    return answer.toString();
  }

  /**
   * Ranks of a contiguous run of rows in falling order: 1 + the number of rows with a higher
   * total, from the count above the first row and the rows of the run itself.
   */
  static void assignRanks(List<JsonObject> window, long strictlyAboveFirst, long tiedBeforeFirst) {
    double first = window.get(0).get("daily").getAsDouble();
    long rank = strictlyAboveFirst + 1;
    double previous = first;
    for (int i = 0; i < window.size(); ++i) {
      double total = window.get(i).get("daily").getAsDouble();
      if (i > 0 && total < previous) rank = strictlyAboveFirst + tiedBeforeFirst + i + 1;
      window.get(i).addProperty("rank", rank);
      previous = total;
    }
  }

  private JsonArray rankedRows(String sql, long now, int firstRank, Object... keys) throws SQLException {
    List<JsonObject> list = rows(sql, now, keys);
    JsonArray out = new JsonArray();
    long rank = firstRank;
    Double previous = null;
    for (int i = 0; i < list.size(); ++i) {
      JsonObject row = list.get(i);
      double total = row.has("daily") ? row.get("daily").getAsDouble() : row.get("monthly").getAsDouble();
      if (previous != null && total < previous) rank = firstRank + i;
      row.addProperty("rank", rank);
      previous = total;
      out.add(row);
    }
    return out;
  }

  private List<JsonObject> rows(String sql, long now, Object... keys) throws SQLException {
    List<JsonObject> list = new ArrayList<>();
    try (PreparedStatement s = db.prepareStatement(sql)) {
      bind(s, keys);
      try (ResultSet r = s.executeQuery()) {
        while (r.next()) {
          JsonObject row = new JsonObject();
          row.addProperty("objectId", r.getString(1));
          row.addProperty("name", r.getString(2));
          row.addProperty("installationId", r.getString(3));
          row.addProperty("friendsCount", r.getInt(4));
          if (r.getObject(5) != null) row.addProperty("daily", r.getDouble(5));
          row.addProperty("monthly", r.getDouble(6));
          row.addProperty("online", now - r.getLong(7) <= ContestRules.ONLINE_MILLIS && r.getLong(7) <= now);
          list.add(row);
        }
      }
    }
    return list;
  }

  private JsonObject basicData(long now) {
    ServiceData d = rules.data;
    JsonObject a = new JsonObject();
    a.addProperty("version", d.number("version"));
    a.addProperty("maintenance", d.flag("maintenance"));
    a.addProperty("friendBoostPercent", d.integer("friendBoostPercent"));
    a.addProperty("maxFriendBoostPercent", d.integer("maxFriendBoostPercent"));
    a.addProperty("movesAllowed", d.integer("movesAllowed"));
    a.addProperty("pointsPerCombo", d.integer("pointsPerCombo"));
    a.addProperty("day", rules.calendar.day(now));
    a.addProperty("month", rules.calendar.month(now));
    return a;
  }

  private String startOfDay(Payload p, long now) throws SQLException, BackendException {
    ServiceData d = rules.data;
    JsonObject a = basicData(now);
    for (String key : new String[] {"minimumRechargeClaim", "dailyWinnerPrize", "monthlyWinnerPrize",
        "luckyWinnerPrize", "maxGroupsPerPlayer"}) {
      a.addProperty(key, d.integer(key));
    }
    a.addProperty("storeLink", d.text("storeLink"));
    a.addProperty("updateLink", d.text("updateLink"));
    for (String key : new String[] {"rewardValues", "powerUpValues", "roomWeights", "levels", "boosters", "ads"}) {
      a.add(key, d.array(key));
    }
    a.addProperty("rulesText", String.join("\n", texts(d.array("rulesText"))));
    JsonArray lucky = new JsonArray();
    int day = rules.calendar.day(now);
    rules.luckyNumbers(day).forEach(lucky::add);
    a.add("luckyNumbers", lucky);
    a.add("schedules", rules.schedules(now));

    String userId = p.has("userId") && !p.text("userId", 64).isEmpty() ? p.objectId("userId") : null;
    int yesterdayRoom = userId == null ? 0 : yesterdayRoom(userId, day - 1);
    a.add("dailyWinners", winners("day", day - 1, yesterdayRoom, 1));
    a.add("dailyWinnerList", winners("day", day - 1, yesterdayRoom, Integer.MAX_VALUE));
    int lastMonth = rules.calendar.month(now) - 1;
    a.add("monthlyWinners", winners("month", lastMonth, 0, 1));
    a.add("monthlyWinnerList", winners("month", lastMonth, 0, Integer.MAX_VALUE));
    return a.toString();
  }

  private int yesterdayRoom(String userId, int day) throws SQLException, BackendException {
    try (PreparedStatement s = db.prepareStatement(
        "SELECT coalesce((SELECT room FROM DailyScore WHERE userId = ?1 AND day = ?2 ORDER BY total DESC LIMIT 1),"
            + " room) FROM User WHERE objectId = ?1 AND isRival = 0")) {
      s.setString(1, userId);
      s.setInt(2, day);
      try (ResultSet r = s.executeQuery()) {
        if (!r.next()) throw notFound(userId);
        return r.getInt(1);
      }
    }
  }

  private JsonArray winners(String period, int number, int room, int maxPosition) throws SQLException {
    JsonArray out = new JsonArray();
    try (PreparedStatement s = db.prepareStatement(
        "SELECT w.userId, u.name, u.installationId, u.friendsCount, w.score, w.amount FROM Winner w"
            + " JOIN User u ON u.objectId = w.userId WHERE w.period = ? AND w.number = ? AND w.room = ?"
            + " AND w.position <= ? ORDER BY w.position")) {
      bind(s, period, number, room, maxPosition);
      try (ResultSet r = s.executeQuery()) {
        while (r.next()) {
          JsonObject row = new JsonObject();
          row.addProperty("objectId", r.getString(1));
          row.addProperty("name", r.getString(2));
          row.addProperty("installationId", r.getString(3));
          row.addProperty("friendsCount", r.getInt(4));
          row.addProperty("score", r.getDouble(5));
          row.addProperty("amount", r.getDouble(6));
          out.add(row);
        }
      }
    }
    return out;
  }

  private String reportLuckyWinner(Payload p, long now) throws SQLException, BackendException {
    String userId = p.objectId("userId");
    String name = p.text("name", ContestRules.MAX_NAME);
    String contact = p.text("contact", ContestRules.MAX_CONTACT);
    double score = p.number("score", 0, Double.MAX_VALUE);
    String sessionDate = p.text("sessionDate", ContestRules.MAX_DATE_TEXT);
    Standing st = standing(userId, now);
    int day = rules.calendar.day(now);
    // The claim counts only when the stored total itself has the lucky digits.
    boolean verified = rules.isLucky(st.daily, day);
    try (PreparedStatement s = db.prepareStatement("INSERT INTO LuckyWinner VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) {
      bind(s, ObjectIds.next(), userId, day, name, contact, score, sessionDate, verified ? 1 : 0, now, now);
      s.executeUpdate();
    }
    JsonObject answer = new JsonObject();
    answer.addProperty("verified", verified);
    return answer.toString();
  }

  private String registerRecharge(Payload p, long now) throws SQLException, BackendException {
    String userId = p.objectId("userId");
    String name = p.text("name", ContestRules.MAX_NAME);
    String contact = p.text("contact", ContestRules.MAX_CONTACT);
    double amount = p.number("amount", 0, 1e9);
    double minimum = rules.data.integer("minimumRechargeClaim");
    requireUser(userId);
    if (amount < minimum) throw BackendException.badRequest("a recharge needs at least " + minimum);
    try (PreparedStatement s = db.prepareStatement("INSERT INTO RechargeClaim VALUES (?, ?, ?, ?, ?, ?, ?, ?)")) {
      bind(s, ObjectIds.next(), userId, name, contact, amount, minimum, now, now);
      s.executeUpdate();
    }
    try (PreparedStatement s = db.prepareStatement(
        "UPDATE User SET rewardAmount = max(0, rewardAmount - ?), updatedAt = ? WHERE objectId = ?")) {
      bind(s, minimum, now, userId);
      s.executeUpdate();
    }
    JsonObject answer = new JsonObject();
    answer.addProperty("claimed", minimum);
    return answer.toString();
  }

  // ---- helpers ----

  interface Work {
    String run() throws SQLException, BackendException;
  }

  /** Runs work in one write transaction (taken at once, so two writers never deadlock). */
  private String inTransaction(Work work) throws SQLException, BackendException {
    try (Statement s = db.createStatement()) {
      s.execute("BEGIN IMMEDIATE");
    }
    boolean committed = false;
    try {
      String answer = work.run();
      try (Statement s = db.createStatement()) {
        s.execute("COMMIT");
      }
      committed = true;
      return answer;
    } finally {
      if (!committed) {
        try (Statement s = db.createStatement()) {
          s.execute("ROLLBACK");
        } catch (SQLException ignored) {
          // nothing was open any more
        }
      }
    }
  }

  private void requireUser(String userId) throws SQLException, BackendException {
    if (count("SELECT count(*) FROM User WHERE objectId = ? AND isRival = 0", userId) == 0) throw notFound(userId);
  }

  private long count(String sql, Object... keys) throws SQLException {
    try (PreparedStatement s = db.prepareStatement(sql)) {
      bind(s, keys);
      try (ResultSet r = s.executeQuery()) {
        return r.next() ? r.getLong(1) : 0;
      }
    }
  }

  private String meta(String key, String fallback) throws SQLException {
    try (PreparedStatement s = db.prepareStatement("SELECT value FROM Meta WHERE key = ?")) {
      s.setString(1, key);
      try (ResultSet r = s.executeQuery()) {
        return r.next() ? r.getString(1) : fallback;
      }
    }
  }

  private void setMeta(String key, String value) throws SQLException {
    try (PreparedStatement s = db.prepareStatement(
        "INSERT INTO Meta VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value")) {
      s.setString(1, key);
      s.setString(2, value);
      s.executeUpdate();
    }
  }

  private static void bind(PreparedStatement s, Object... values) throws SQLException {
    for (int i = 0; i < values.length; ++i) s.setObject(i + 1, values[i]);
  }

  private static List<String> texts(JsonArray array) {
    List<String> out = new ArrayList<>();
    array.forEach(e -> out.add(e.getAsString()));
    return out;
  }

  private static String answer(String key, Object value) {
    JsonObject a = new JsonObject();
    if (value instanceof Number) a.addProperty(key, (Number) value);
    else a.addProperty(key, String.valueOf(value));
    return a.toString();
  }

  private static BackendException notFound(String id) {
    return new BackendException(BackendException.Kind.NOT_FOUND, "no user " + id);
  }

  static BackendException failure(String what, SQLException e) {
    if (e != null && (e.getErrorCode() == SQLITE_BUSY || e.getErrorCode() == SQLITE_LOCKED)) {
      return new BackendException(BackendException.Kind.BUSY, what + ": the database is in use by another process", e);
    }
    return new BackendException(BackendException.Kind.FAILURE, what + ": " + (e == null ? "" : e.getMessage()), e);
  }

  private static void closeQuietly(Connection c) {
    if (c == null) return;
    try {
      c.close();
    } catch (SQLException ignored) {
      // closing is best effort
    }
  }
}
