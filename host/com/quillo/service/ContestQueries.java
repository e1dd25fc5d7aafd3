package com.quillo.service;

import com.google.gson.JsonArray;
import com.google.gson.JsonObject;
import java.sql.Connection;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.util.ArrayList;
import java.util.List;

/**
 * The embedded backend's reading functions (ranks, rank lists, start-of-day records) and the
 * lookups its writing functions share, on the backend's database connection.
 */
final class ContestQueries {
  private final Connection db;
  private final ContestRules rules;

  ContestQueries(Connection db, ContestRules rules) {
    this.db = db;
    this.rules = rules;
  }

  /** A reading function by name; null when the name is not one. */
  String read(String function, Payload p, long now) throws SQLException, BackendException {
    switch (function) {
      case "getUser":
        return getUser(p.objectId("userId"));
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
      default:
        return null;
    }
  }

  /** Where a player stands today: the room of its latest submission and its total there. */
  static final class Standing {
    int room;
    double daily;
    double monthly;
  }

  Standing standing(String userId, long now) throws SQLException, BackendException {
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
      higher = count(EmbeddedSchema.HIGHER_DAILY, st.room, rules.calendar.day(now), st.daily);
    } else if (period.equals("monthly")) {
      higher = count(EmbeddedSchema.HIGHER_MONTHLY, rules.calendar.month(now), st.monthly);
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
      long strictlyAbove = count(EmbeddedSchema.HIGHER_DAILY, st.room, day, firstTotal);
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

  JsonObject basicData(long now) {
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

  String getUser(String userId) throws SQLException, BackendException {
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

  void requireUser(String userId) throws SQLException, BackendException {
    if (count("SELECT count(*) FROM User WHERE objectId = ? AND isRival = 0", userId) == 0) throw notFound(userId);
  }

  long count(String sql, Object... keys) throws SQLException {
    try (PreparedStatement s = db.prepareStatement(sql)) {
      bind(s, keys);
      try (ResultSet r = s.executeQuery()) {
        return r.next() ? r.getLong(1) : 0;
      }
    }
  }

  private static List<String> texts(JsonArray array) {
    List<String> out = new ArrayList<>();
    array.forEach(e -> out.add(e.getAsString()));
    return out;
  }

  static BackendException notFound(String id) {
    return new BackendException(BackendException.Kind.NOT_FOUND, "no user " + id);
  }

  static void bind(PreparedStatement s, Object... values) throws SQLException {
    for (int i = 0; i < values.length; ++i) s.setObject(i + 1, values[i]);
  }
}
