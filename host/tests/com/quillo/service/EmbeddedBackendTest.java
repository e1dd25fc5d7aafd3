package com.quillo.service;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.nio.file.Files;
import java.nio.file.Path;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.ResultSet;
import java.sql.Statement;
import java.time.Instant;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Random;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

class EmbeddedBackendTest {
  static final String NOON = "2026-03-10T06:30:00Z";

  Path folder;
  ServiceClock.Manual clock;

  @BeforeEach
  void setUp() throws Exception {
    folder = Files.createTempDirectory("backend-test");
    clock = new ServiceClock.Manual(Instant.parse(NOON).toEpochMilli());
  }

  @AfterEach
  void tearDown() throws Exception {
    KillTrials.deleteTree(folder);
  }

  EmbeddedBackend open(long seed, int rivals) throws BackendException {
    return EmbeddedBackend.open(folder.resolve(EmbeddedBackend.FILE_NAME),
        new ContestRules(ServiceData.load(), seed, rivals), clock, false);
  }

  static JsonObject call(ContestBackend b, String function, String payload) throws BackendException {
    return JsonParser.parseString(b.call(function, payload)).getAsJsonObject();
  }

  static String newUser(ContestBackend b, String name) throws BackendException {
    return call(b, "createUser", "{\"name\":\"" + name + "\",\"contact\":\"1\"}").get("objectId").getAsString();
  }

  static JsonObject submit(ContestBackend b, String user, double score, int room) throws BackendException {
    return call(b, "updateUserScores", "{\"userId\":\"" + user + "\",\"dailyScore\":" + score + ",\"monthlyScore\":"
        + score + ",\"dailySession\":1,\"monthlySession\":1,\"name\":\"n\",\"contact\":\"1\",\"room\":" + room + "}");
  }

  @Test
  void totalsSurviveAReopenInAWalDatabaseOfTheCurrentSchema() throws Exception {
    String user;
    try (EmbeddedBackend b = open(1, 0)) {
      user = newUser(b, "Asha");
      submit(b, user, 120.25, 0);
      assertEquals(EmbeddedSchema.MIGRATIONS.length, b.schemaVersion());
    }
    try (EmbeddedBackend b = open(1, 0)) {
      JsonObject totals = submit(b, user, 10, 0);
      assertEquals(130.25, totals.get("daily").getAsDouble());
      assertEquals(130.25, totals.get("monthly").getAsDouble());
      assertEquals(EmbeddedSchema.MIGRATIONS.length, b.schemaVersion());
    }
    try (Connection c = DriverManager.getConnection("jdbc:sqlite:" + folder.resolve(EmbeddedBackend.FILE_NAME));
        Statement s = c.createStatement()) {
      try (ResultSet r = s.executeQuery("PRAGMA journal_mode")) {
        assertEquals("wal", r.getString(1));
      }
      try (ResultSet r = s.executeQuery("SELECT count(*) FROM DailyScore")) {
        assertEquals(1, r.getInt(1), "one total per player, room and day");
      }
      String plan = "";
      try (ResultSet r = s.executeQuery(
          "EXPLAIN QUERY PLAN SELECT count(*) FROM DailyScore WHERE room = 0 AND day = 69 AND total > 5")) {
        while (r.next()) plan += r.getString(4);
      }
      assertTrue(plan.contains("DailyScore_rank"), plan);
    }
  }

  @Test
  void aDatabaseOfTheFirstSchemaIsMigratedWithItsTotalsAndRanks() throws Exception {
    Path file = folder.resolve(EmbeddedBackend.FILE_NAME);
    try (Connection c = DriverManager.getConnection("jdbc:sqlite:" + file); Statement s = c.createStatement()) {
      for (String sql : EmbeddedSchema.MIGRATIONS[0]) s.execute(sql);
      s.execute("PRAGMA user_version = 1");
      s.execute("INSERT INTO User (objectId, name, contact, room, roomDay, createdAt, updatedAt) VALUES"
          + " ('aaaaaaaaa1', 'a', '', 0, 69, 0, 0), ('aaaaaaaaa2', 'b', '', 0, 69, 0, 0), ('aaaaaaaaa3', 'c', '', 0, 69, 0, 0)");
      s.execute("INSERT INTO DailyScore VALUES ('d1', 'aaaaaaaaa1', 0, 69, 400, 1, 0, 0),"
          + " ('d2', 'aaaaaaaaa2', 0, 69, 399, 1, 0, 0), ('d3', 'aaaaaaaaa3', 0, 69, 401, 1, 0, 0)");
    }
    try (EmbeddedBackend b = open(1, 0)) {
      assertEquals(EmbeddedSchema.MIGRATIONS.length, b.schemaVersion());
      String[][] cases = {{"aaaaaaaaa1", "2"}, {"aaaaaaaaa2", "3"}, {"aaaaaaaaa3", "1"}};
      for (String[] c : cases) {
        assertEquals(Long.parseLong(c[1]),
            call(b, "getUserRank", "{\"userId\":\"" + c[0] + "\",\"period\":\"daily\"}").get("rank").getAsLong(), c[0]);
      }
      submit(b, "aaaaaaaaa2", 2, 0);  // 401: shares the first rank
      assertEquals(1, call(b, "getUserRank", "{\"userId\":\"aaaaaaaaa2\",\"period\":\"daily\"}").get("rank").getAsLong());
      assertEquals(3, call(b, "getUserRank", "{\"userId\":\"aaaaaaaaa1\",\"period\":\"daily\"}").get("rank").getAsLong());
    }
  }

  @Test
  void aDatabaseOfANewerSchemaOrNotADatabaseIsRefusedAndLeftAsItIs() throws Exception {
    Path file = folder.resolve(EmbeddedBackend.FILE_NAME);
    try (Connection c = DriverManager.getConnection("jdbc:sqlite:" + file); Statement s = c.createStatement()) {
      s.execute("PRAGMA user_version = " + (EmbeddedSchema.MIGRATIONS.length + 1));
    }
    BackendException newer = assertThrows(BackendException.class, () -> open(1, 0));
    assertTrue(newer.getMessage().contains("newer"), newer.getMessage());
    Files.delete(file);
    Files.writeString(file, "this is not a database, but somebody's file");
    assertThrows(BackendException.class, () -> open(1, 0));
    assertEquals("this is not a database, but somebody's file", Files.readString(file));
  }

  @Test
  void refusedRequestsStoreNothing() throws Exception {
    try (EmbeddedBackend b = open(1, 0)) {
      String user = newUser(b, "Ravi");
      submit(b, user, 100, 0);
      String good = "\"dailySession\":1,\"monthlySession\":1,\"name\":\"n\",\"contact\":\"1\",\"room\":0";
      Object[][] cases = {
        {"updateUserScores", "{\"userId\":", BackendException.Kind.BAD_REQUEST},
        {"updateUserScores", "[1,2]", BackendException.Kind.BAD_REQUEST},
        {"updateUserScores", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", BackendException.Kind.BAD_REQUEST},
        {"updateUserScores", "{\"userId\":\"" + user + "\",\"dailyScore\":-1,\"monthlyScore\":1," + good + "}",
            BackendException.Kind.BAD_REQUEST},
        {"updateUserScores", "{\"userId\":\"" + user + "\",\"dailyScore\":\"NaN\",\"monthlyScore\":1," + good + "}",
            BackendException.Kind.BAD_REQUEST},
        {"updateUserScores", "{\"userId\":\"" + user + "\",\"dailyScore\":1,\"monthlyScore\":1e300," + good + "}",
            BackendException.Kind.BAD_REQUEST},
        {"updateUserScores", "{\"userId\":\"" + user + "\",\"dailyScore\":1,\"monthlyScore\":1," + good
            .replace("\"n\"", "\"" + "x".repeat(65) + "\"") + "}", BackendException.Kind.BAD_REQUEST},
        {"updateUserScores", "{\"userId\":\"" + user + "\",\"dailyScore\":1,\"monthlyScore\":1," + good
            .replace("\"room\":0", "\"room\":1.5") + "}", BackendException.Kind.BAD_REQUEST},
        {"updateUserScores", "{\"userId\":\"AAAAAAAAAA\",\"dailyScore\":1,\"monthlyScore\":1," + good + "}",
            BackendException.Kind.NOT_FOUND},
        {"updateUserScores", "{\"userId\":\"'; DROP TABLE User; --\",\"dailyScore\":1,\"monthlyScore\":1," + good + "}",
            BackendException.Kind.BAD_REQUEST},
        {"getUserRank", "{\"userId\":\"" + user + "\",\"period\":\"weekly\"}", BackendException.Kind.BAD_REQUEST},
        {"dropEverything", "{}", BackendException.Kind.BAD_REQUEST},
      };
      for (Object[] c : cases) {
        BackendException e = assertThrows(BackendException.class, () -> b.call((String) c[0], (String) c[1]),
            (String) c[1]);
        assertEquals(c[2], e.kind, (String) c[1]);
      }
      JsonObject totals = submit(b, user, 0, 0);
      assertEquals(100, totals.get("daily").getAsDouble());
      assertEquals(100, totals.get("monthly").getAsDouble());
    }
  }

  @Test
  void nearerRanksAreTheContiguousRowsAroundThePlayerWithSharedRanks() throws Exception {
    try (EmbeddedBackend b = open(1, 0)) {
      Random random = new Random(5);
      List<String> users = new ArrayList<>();
      List<Double> totals = new ArrayList<>();
      for (int i = 0; i < 120; ++i) {
        String user = newUser(b, "p" + i);
        double total = 10 * random.nextInt(30);  // many equal totals
        if (total > 0) submit(b, user, total, 0);
        users.add(user);
        totals.add(total);
      }
      for (int i = 0; i < users.size(); i += 7) {
        JsonArray rows = call(b, "getNearerRanks", "{\"userId\":\"" + users.get(i) + "\",\"rows\":4}")
            .getAsJsonArray("rows");
        JsonObject rank = call(b, "getUserRank", "{\"userId\":\"" + users.get(i) + "\",\"period\":\"daily\"}");
        double own = rank.get("total").getAsDouble();
        assertEquals(1 + countAbove(totals, own), rank.get("rank").getAsLong());
        List<JsonObject> ordered = new ArrayList<>();
        for (int k = 0; k < users.size(); ++k) {
          if (totals.get(k) <= 0) continue;
          JsonObject row = new JsonObject();
          row.addProperty("objectId", users.get(k));
          row.addProperty("daily", totals.get(k));
          ordered.add(row);
        }
        ordered.sort(Comparator.<JsonObject>comparingDouble(o -> -o.get("daily").getAsDouble())
            .thenComparing(o -> o.get("objectId").getAsString()));
        int start = -1;
        for (int k = 0; k < ordered.size(); ++k) {
          if (ordered.get(k).get("objectId").getAsString().equals(rows.get(0).getAsJsonObject().get("objectId").getAsString())) start = k;
        }
        for (int k = 0; k < rows.size(); ++k) {
          JsonObject row = rows.get(k).getAsJsonObject();
          assertEquals(ordered.get(start + k).get("objectId").getAsString(), row.get("objectId").getAsString());
          assertEquals(1 + countAbove(totals, row.get("daily").getAsDouble()), row.get("rank").getAsLong());
        }
        if (totals.get(i) > 0) {
          boolean ownRow = false;
          for (JsonElement r : rows) ownRow |= r.getAsJsonObject().get("objectId").getAsString().equals(users.get(i));
          assertTrue(ownRow, "the player's own row is in its window");
          assertTrue(rows.size() <= 9);
        }
      }
    }
  }

  static long countAbove(List<Double> totals, double total) {
    return totals.stream().filter(t -> t > total).count();
  }

  @Test
  void rivalsAreSeededAndPlayOnTheClock() throws Exception {
    List<String> early;
    List<String> again;
    List<String> otherSeed;
    List<String> later;
    try (EmbeddedBackend b = open(11, 30)) {
      String me = newUser(b, "me");
      early = dailyTop(b, me);
      clock.advance(6 * 3600_000L);
      later = dailyTop(b, me);
    }
    KillTrials.deleteTree(folder);
    Files.createDirectories(folder);
    clock.set(Instant.parse(NOON).toEpochMilli());
    try (EmbeddedBackend b = open(11, 30)) {
      again = dailyTop(b, newUser(b, "me"));
    }
    KillTrials.deleteTree(folder);
    Files.createDirectories(folder);
    try (EmbeddedBackend b = open(12, 30)) {
      otherSeed = dailyTop(b, newUser(b, "me"));
    }
    assertEquals(early, again, "the same seed and moment give the same rivals and totals");
    assertNotEquals(early, otherSeed);
    assertNotEquals(early, later, "totals grow during the day");
    assertTrue(total(later.get(0)) >= total(early.get(0)));
  }

  static List<String> dailyTop(ContestBackend b, String me) throws BackendException {
    JsonArray rows = call(b, "getRankLists", "{\"userId\":\"" + me + "\",\"dailyRows\":10}").getAsJsonArray("daily");
    List<String> out = new ArrayList<>();
    for (JsonElement r : rows) {
      out.add(r.getAsJsonObject().get("objectId").getAsString() + "=" + r.getAsJsonObject().get("daily").getAsDouble());
    }
    assertTrue(out.size() > 0);
    return out;
  }

  static double total(String row) {
    return Double.parseDouble(row.substring(row.indexOf('=') + 1));
  }

  @Test
  void aSecondProcessHoldingTheWriteLockMakesACallWaitThenFailBusy() throws Exception {
    try (EmbeddedBackend b = open(1, 0)) {
      String user = newUser(b, "x");
      try (EmbeddedBackend impatient = EmbeddedBackend.open(folder.resolve(EmbeddedBackend.FILE_NAME),
              new ContestRules(ServiceData.load(), 1, 0), clock, false, 200);
          Connection other = DriverManager.getConnection("jdbc:sqlite:" + folder.resolve(EmbeddedBackend.FILE_NAME));
          Statement s = other.createStatement()) {
        s.execute("BEGIN IMMEDIATE");
        BackendException e = assertThrows(BackendException.class, () -> submit(impatient, user, 5, 0));
        assertEquals(BackendException.Kind.BUSY, e.kind);
        s.execute("ROLLBACK");
        assertEquals(5, submit(impatient, user, 5, 0).get("daily").getAsDouble());
      }
    }
  }
}
