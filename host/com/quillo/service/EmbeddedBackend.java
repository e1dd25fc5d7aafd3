package com.quillo.service;

import com.google.gson.JsonObject;
import java.nio.file.Path;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.sql.Statement;

/**
 * The contest backend embedded in the host: one SQLite database (WAL mode) in the writable
 * folder, one table per record class, each record with a 10-character object id and its created
 * and updated times. One connection, one call at a time (a pool of reading connections measured
 * slower: they do not share the writer's page cache); a call that writes runs in one transaction
 * and answers only after the commit. A second process on the same file waits for the other's
 * transaction (up to the busy timeout) and then gets a BUSY failure.
 */
public final class EmbeddedBackend implements ContestBackend {
  public static final String FILE_NAME = "contest-service.db";
  static final int BUSY_TIMEOUT_MILLIS = 10_000;
  static final long RIVAL_TICK_MILLIS = 60_000;
  static final int SQLITE_BUSY = 5;
  static final int SQLITE_LOCKED = 6;

  private final Connection db;
  private final ContestQueries queries;
  private final ContestRules rules;
  private final ServiceClock clock;
  // What this connection last found done, so that most calls need not look: the day and month
  // whose predecessors are settled, and the moment the rivals last played.
  private int checkedDay = -1;
  private int checkedMonth = -1;
  private long checkedTick = Long.MIN_VALUE;

  private EmbeddedBackend(Connection db, ContestRules rules, ServiceClock clock) {
    this.db = db;
    this.queries = new ContestQueries(db, rules);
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
    EmbeddedBackend backend = null;
    try {
      Connection db = connect(file, busyMillis);
      backend = new EmbeddedBackend(db, rules, clock);
      try (Statement s = db.createStatement()) {
        s.execute("PRAGMA journal_mode = WAL");
        s.execute("PRAGMA synchronous = " + (fullSync ? "FULL" : "NORMAL"));
        s.execute("PRAGMA foreign_keys = ON");
      }
      backend.migrate();
      backend.seedRivals();
      return backend;
    } catch (SQLException e) {
      if (backend != null) backend.close();
      throw failure("cannot open " + file, e);
    } catch (BackendException e) {
      if (backend != null) backend.close();
      throw e;
    }
  }

  private static Connection connect(Path file, int busyMillis) throws SQLException {
    Connection c = DriverManager.getConnection("jdbc:sqlite:" + file.toAbsolutePath());
    try (Statement s = c.createStatement()) {
      s.execute("PRAGMA busy_timeout = " + busyMillis);
    } catch (SQLException e) {
      closeQuietly(c);
      throw e;
    }
    return c;
  }

  public synchronized int schemaVersion() throws BackendException {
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
          return queries.basicData(now).toString();
        default:
          break;
      }
      String written = write(function, p, now);
      if (written != null) return written;
      keepUp(now);
      String answer = queries.read(function, p, now);
      if (answer == null) throw BackendException.badRequest("unknown function " + function);
      return answer;
    } catch (SQLException e) {
      throw failure(function, e);
    }
  }

  /** A writing function by name; null when the name is not one. */
  private String write(String function, Payload p, long now) throws SQLException, BackendException {
    if (db.isClosed()) throw new BackendException(BackendException.Kind.FAILURE, "the database is closed");
    switch (function) {
      case "createInstallation":
        return inTransaction(() -> createInstallation(now));
      case "createUser":
        return inTransaction(() -> createUser(p, now));
      case "updateUserScores":
        keepUp(now);  // the clock's work comes before anything that writes or reads scores
        return inTransaction(() -> updateUserScores(p, now));
      case "reportLuckyWinner":
        keepUp(now);
        return inTransaction(() -> reportLuckyWinner(p, now));
      case "registerRecharge":
        return inTransaction(() -> registerRecharge(p, now));
      default:
        return null;
    }
  }

  // ---- schema ----

  private void migrate() throws SQLException, BackendException {
    if (userVersion() > EmbeddedSchema.MIGRATIONS.length) throw newerSchema();
    if (userVersion() == EmbeddedSchema.MIGRATIONS.length) return;
    inTransaction(() -> {
      int version = userVersion();  // again, now that the write lock is held
      if (version > EmbeddedSchema.MIGRATIONS.length) throw newerSchema();
      for (int v = version; v < EmbeddedSchema.MIGRATIONS.length; ++v) {
        try (Statement s = db.createStatement()) {
          for (String sql : EmbeddedSchema.MIGRATIONS[v]) s.execute(sql);
          s.execute("PRAGMA user_version = " + (v + 1));
        }
      }
      return "";
    });
  }

  private static BackendException newerSchema() {
    return new BackendException(BackendException.Kind.FAILURE,
        "the database was written by a newer service (schema version above " + EmbeddedSchema.MIGRATIONS.length + ")");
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

  /** Whether the clock's work is done for this moment as far as this backend knows. */
  private boolean keptUp(long now) {
    boolean tickFresh = rules.rivalsPerRoom == 0 || (now >= checkedTick && now - checkedTick < RIVAL_TICK_MILLIS);
    return tickFresh && rules.calendar.day(now) == checkedDay && rules.calendar.month(now) == checkedMonth;
  }

  private void keepUp(long now) throws SQLException, BackendException {
    if (keptUp(now)) return;
    int day = rules.calendar.day(now);
    int month = rules.calendar.month(now);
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
        ContestQueries.bind(q, room, day, listLength);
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
      ContestQueries.bind(q, month, listLength);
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
        ContestQueries.bind(insert, ObjectIds.next(), period, number, room, position, r.getString(1), r.getDouble(2),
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

  private String updateUserScores(Payload p, long now) throws SQLException, BackendException {
    String userId = p.objectId("userId");
    double max = rules.maxSubmission();
    double daily = p.number("dailyScore", 0, max);
    double monthly = p.number("monthlyScore", 0, max);
    int dailySession = p.optionalInteger("dailySession", 0, 1, 0);
    int monthlySession = p.optionalInteger("monthlySession", 0, 1, 0);
    double reward = p.optionalNumber("rewardAmount", -1e9, 1e9, 0);
    String name = p.text("name", ContestRules.MAX_NAME);
    String contact = p.text("contact", ContestRules.MAX_CONTACT);
    String operator = p.optionalText("operator", ContestRules.MAX_OPERATOR, "");
    int lucky = p.optionalInteger("isDailyLuckyWinner", 0, 1, 0);
    double freeBoosters = p.optionalNumber("freeBoosterUsedCount", 0, 1e9, 0);
    int room = p.optionalInteger("room", -1, Integer.MAX_VALUE, 0);
    if (!rules.isValidRoom(room)) throw BackendException.badRequest("no room " + room);
    queries.requireUser(userId);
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

  private String reportLuckyWinner(Payload p, long now) throws SQLException, BackendException {
    String userId = p.objectId("userId");
    String name = p.text("name", ContestRules.MAX_NAME);
    String contact = p.text("contact", ContestRules.MAX_CONTACT);
    double score = p.number("score", 0, Double.MAX_VALUE);
    String sessionDate = p.text("sessionDate", ContestRules.MAX_DATE_TEXT);
    ContestQueries.Standing st = queries.standing(userId, now);
    int day = rules.calendar.day(now);
    // The claim counts only when the stored total itself has the lucky digits.
    boolean verified = rules.isLucky(st.daily, day);
    try (PreparedStatement s = db.prepareStatement("INSERT INTO LuckyWinner VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) {
      ContestQueries.bind(s, ObjectIds.next(), userId, day, name, contact, score, sessionDate, verified ? 1 : 0, now, now);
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
    queries.requireUser(userId);
    if (amount < minimum) throw BackendException.badRequest("a recharge needs at least " + minimum);
    try (PreparedStatement s = db.prepareStatement("INSERT INTO RechargeClaim VALUES (?, ?, ?, ?, ?, ?, ?, ?)")) {
      ContestQueries.bind(s, ObjectIds.next(), userId, name, contact, amount, minimum, now, now);
      s.executeUpdate();
    }
    try (PreparedStatement s = db.prepareStatement(
        "UPDATE User SET rewardAmount = max(0, rewardAmount - ?), updatedAt = ? WHERE objectId = ?")) {
      ContestQueries.bind(s, minimum, now, userId);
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


  private static String answer(String key, Object value) {
    JsonObject a = new JsonObject();
    if (value instanceof Number) a.addProperty(key, (Number) value);
    else a.addProperty(key, String.valueOf(value));
    return a.toString();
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
