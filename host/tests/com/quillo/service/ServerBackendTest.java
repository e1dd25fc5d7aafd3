package com.quillo.service;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.time.Instant;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.condition.EnabledIfSystemProperty;

/** The contest server with two instances on one database, as a client reaches it. */
@EnabledIfSystemProperty(named = "scorvia.test.backend", matches = "com.quillo.service.ServerOpener")
class ServerBackendTest {
  static final long START = Instant.parse("2026-03-10T06:30:00Z").toEpochMilli();

  TestServer server;

  @BeforeEach
  void emptyStore() throws Exception {
    server = TestServer.fromSettings();
    server.reset(START, null, 1, 0);
  }

  static JsonObject call(ContestBackend backend, String function, String payload) throws BackendException {
    return JsonParser.parseString(backend.call(function, payload)).getAsJsonObject();
  }

  static String newPlayer(ContestBackend backend, String name) throws BackendException {
    return call(backend, "createUser", "{\"name\":\"" + name + "\",\"contact\":\"1\"}").get("objectId").getAsString();
  }

  static String submission(String userId, double score) {
    return "{\"userId\":\"" + userId + "\",\"dailyScore\":" + score + ",\"monthlyScore\":" + score
        + ",\"dailySession\":1,\"monthlySession\":1,\"name\":\"P\",\"contact\":\"1\",\"room\":0}";
  }

  @Test
  void aScoreWrittenThroughOneInstanceIsRankedThroughTheOther() throws Exception {
    ContestBackend a = server.backend(0);
    ContestBackend b = server.backend(1);
    String first = newPlayer(a, "First");
    String second = newPlayer(b, "Second");
    call(a, "updateUserScores", submission(first, 700));
    call(b, "updateUserScores", submission(second, 300));
    assertEquals(2, call(b, "getUserRank", "{\"userId\":\"" + second + "\",\"period\":\"daily\"}").get("rank").getAsInt());
    JsonObject top = call(b, "getTopRanks", "{\"userId\":\"" + second + "\"}");
    assertEquals(first, top.getAsJsonArray("rows").get(0).getAsJsonObject().get("objectId").getAsString());
    call(b, "updateUserScores", submission(first, 1));
    assertEquals(701, call(a, "getUserRank", "{\"userId\":\"" + first + "\",\"period\":\"daily\"}").get("total").getAsDouble());
  }

  @Test
  void firstSubmissionsRacingThroughBothInstancesAddUpInOneRow() throws Exception {
    List<ContestBackend> instances = new ArrayList<>();
    for (int i = 0; i < 16; ++i) instances.add(server.backend(i));
    for (ContestBackend b : instances) b.call("getServerTime", "{}");  // connections made before the race
    ExecutorService pool = Executors.newFixedThreadPool(16);
    try {
      for (int round = 0; round < 4; ++round) {
        String player = newPlayer(server.backend(0), "Racer " + round);
        // 16 first submissions of the day at once, half through each instance.
        java.util.concurrent.CyclicBarrier start = new java.util.concurrent.CyclicBarrier(16);
        List<Future<JsonObject>> answers = new ArrayList<>();
        for (ContestBackend via : instances) {
          answers.add(pool.submit(() -> {
            start.await();
            return call(via, "updateUserScores", submission(player, 10));
          }));
        }
        for (Future<JsonObject> f : answers) f.get();
        JsonObject rank = call(server.backend(1), "getUserRank", "{\"userId\":\"" + player + "\",\"period\":\"daily\"}");
        assertEquals(160, rank.get("total").getAsDouble(), "round " + round);
        JsonObject top = call(server.backend(0), "getTopRanks", "{\"userId\":\"" + player + "\"}");
        long rows = 0;
        for (var row : top.getAsJsonArray("rows")) {
          if (row.getAsJsonObject().get("objectId").getAsString().equals(player)) ++rows;
        }
        assertEquals(1, rows, "one daily row for the player: " + top);
      }
    } finally {
      pool.shutdown();
    }
  }

  /**
   * Ranks come from per-bucket player counts kept by the database (bucket = whole part of the
   * square root of a total): totals on and beside bucket edges, and second submissions that move
   * players into another bucket, rank as a plain count of the higher totals would.
   */
  @Test
  void ranksFromBucketCountsMatchAPlainCount() throws Exception {
    double[][] submissions = {{0}, {1}, {3.5}, {4}, {4}, {24.5, 0.5}, {25}, {99}, {100}, {50, 51}, {120, 1}, {15, 1}};
    ContestBackend backend = server.backend(0);
    List<String> players = new ArrayList<>();
    double[] totals = new double[submissions.length];
    for (int i = 0; i < submissions.length; ++i) {
      players.add(newPlayer(backend, "P" + i));
      for (double score : submissions[i]) {
        call(server.backend(i), "updateUserScores", submission(players.get(i), score));
        totals[i] += score;
      }
    }
    for (int i = 0; i < submissions.length; ++i) {
      int higher = 0;
      for (double t : totals) higher += t > totals[i] ? 1 : 0;
      for (String period : new String[] {"daily", "monthly"}) {
        JsonObject rank = call(server.backend(i + 1), "getUserRank",
            "{\"userId\":\"" + players.get(i) + "\",\"period\":\"" + period + "\"}");
        assertEquals(higher + 1, rank.get("rank").getAsInt(), period + " rank of the total " + totals[i]);
      }
    }
  }

  /**
   * The first call on a fresh store writes every rival's rows in batches whose rows are stored at
   * once, many of them opening the same new bucket: each rival must still be stored and counted,
   * also when first calls through both instances store the same rivals at the same time.
   */
  @Test
  void everyRivalWrittenAtOnceIntoAFreshStoreIsRanked() throws Exception {
    int rivals = 300;
    ContestRules rules = new ContestRules(ServiceData.load(), 5, rivals);
    ExecutorService pool = Executors.newFixedThreadPool(4);
    try {
      for (int run = 0; run < 3; ++run) {
        long now = START + run * 7 * 24 * 3_600_000L;
        server.reset(now, null, rules.seed, rivals);
        int racers = 1 << run;
        List<String> players = new ArrayList<>();
        for (int r = 0; r < racers; ++r) players.add(newPlayer(server.backend(r), "Counter " + r));
        double score = 1500;
        java.util.concurrent.CyclicBarrier start = new java.util.concurrent.CyclicBarrier(racers);
        List<Future<JsonObject>> answers = new ArrayList<>();
        for (int r = 0; r < racers; ++r) {
          ContestBackend via = server.backend(r);
          String player = players.get(r);
          answers.add(pool.submit(() -> {
            start.await();
            return call(via, "updateUserScores", submission(player, score));
          }));
        }
        for (Future<JsonObject> f : answers) f.get();
        int day = rules.calendar.day(now);
        int month = rules.calendar.month(now);
        int dailyAbove = 0;
        int monthlyAbove = 0;
        for (int room = 0; room < rules.data.roomCount(); ++room) {
          for (int i = 0; i < rivals; ++i) {
            if (room == 0 && rules.rivalDay(room, i, day, now).total > score) ++dailyAbove;
            if (rules.rivalMonthTotal(room, i, month, now) > score) ++monthlyAbove;
          }
        }
        String asked = "{\"userId\":\"" + players.get(0) + "\",\"period\":\"";
        ContestBackend backend = server.backend(run);
        assertEquals(dailyAbove + 1, call(backend, "getUserRank", asked + "daily\"}").get("rank").getAsInt(), "run " + run);
        assertEquals(monthlyAbove + 1, call(backend, "getUserRank", asked + "monthly\"}").get("rank").getAsInt(), "run " + run);
      }
    } finally {
      pool.shutdown();
    }
  }

  /** A rival that another instance has stored already is kept, and the rivals after it are stored too. */
  @Test
  void aRivalStoredAlreadyDoesNotStopTheOthersFromBeingStored() throws Exception {
    int rivals = 100;
    ContestRules rules = new ContestRules(ServiceData.load(), 9, rivals);
    server.reset(START, null, rules.seed, rivals);
    String rival = "{\"objectId\":\"" + rules.rivalId(0, 0) + "\",\"name\":\"" + rules.rivalName(0, 0) + "\","
        + "\"contact\":\"\",\"installationId\":\"\",\"operator\":\"\",\"level\":1,\"rewardAmount\":0,"
        + "\"isDailyLuckyWinner\":0,\"freeBoosterUsedCount\":0,\"friendsCount\":0,\"room\":0,\"roomDay\":0,"
        + "\"isRival\":true,\"at\":" + START + "}";
    HttpResponse<String> stored = HttpClient.newHttpClient().send(
        HttpRequest.newBuilder(URI.create(server.urls.get(0) + "/classes/Player"))
            .header("X-Parse-Application-Id", server.appId).header("X-Parse-Master-Key", server.masterKey())
            .header("Content-Type", "application/json").POST(HttpRequest.BodyPublishers.ofString(rival)).build(),
        HttpResponse.BodyHandlers.ofString());
    assertEquals(201, stored.statusCode(), stored.body());
    String player = newPlayer(server.backend(1), "Lister");
    call(server.backend(1), "updateUserScores", submission(player, 1500));
    int month = rules.calendar.month(START);
    int playing = 1;
    for (int room = 0; room < rules.data.roomCount(); ++room) {
      for (int i = 0; i < rivals; ++i) playing += rules.rivalMonthTotal(room, i, month, START) > 0 ? 1 : 0;
    }
    JsonObject lists = call(server.backend(0), "getRankLists", "{\"userId\":\"" + player + "\",\"monthlyRows\":1000}");
    assertEquals(playing, lists.getAsJsonArray("monthly").size(), "named rows of the month");
  }

  /** A client that goes around the functions: every class is closed, and so are the test hooks. */
  @Test
  void clientRequestsThatWriteOrReadRecordsDirectlyAreRefused() throws Exception {
    String player = newPlayer(server.backend(0), "Mallory");
    call(server.backend(0), "updateUserScores", submission(player, 50));
    String total = "{\"userId\":\"" + player + "\",\"room\":0,\"day\":69,\"total\":99999999,\"sessions\":1,\"at\":0}";
    String[][] requests = {
      {"POST", "classes/DailyScore", total},
      {"POST", "classes/MonthlyScore", "{\"userId\":\"" + player + "\",\"month\":3,\"total\":99999999}"},
      {"PUT", "classes/Player/" + player, "{\"rewardAmount\":1000000}"},
      {"GET", "classes/DailyScore", null},
      {"POST", "classes/Winner", "{\"period\":\"day\",\"number\":68,\"room\":0,\"position\":1,\"userId\":\"" + player + "\"}"},
      {"POST", "users", "{\"username\":\"m\",\"password\":\"p\"}"},
      {"POST", "schemas/Cheat", "{\"className\":\"Cheat\"}"},
      {"POST", "functions/configureService", "{\"reset\":true}"},
    };
    HttpClient http = HttpClient.newBuilder().version(HttpClient.Version.HTTP_1_1).build();
    for (String[] r : requests) {
      HttpRequest.Builder b = HttpRequest.newBuilder(URI.create(server.urls.get(1) + "/" + r[1]))
          .header("X-Parse-Application-Id", server.appId).header("Content-Type", "application/json");
      b.method(r[0], r[2] == null ? HttpRequest.BodyPublishers.noBody() : HttpRequest.BodyPublishers.ofString(r[2]));
      HttpResponse<String> response;
      try {
        response = http.send(b.build(), HttpResponse.BodyHandlers.ofString());
      } catch (java.io.IOException e) {
        continue;  // the server closed the connection without an answer: refused too
      }
      assertTrue(response.statusCode() >= 400, r[0] + " " + r[1] + " was accepted: " + response.body());
    }
    JsonObject rank = call(server.backend(1), "getUserRank", "{\"userId\":\"" + player + "\",\"period\":\"daily\"}");
    assertEquals(50, rank.get("total").getAsDouble());
    assertEquals(1, rank.get("rank").getAsInt());
    HttpResponse<String> schemas = http.send(HttpRequest.newBuilder(URI.create(server.urls.get(0) + "/schemas/Cheat"))
        .header("X-Parse-Application-Id", server.appId).header("X-Parse-Master-Key", server.masterKey()).GET().build(),
        HttpResponse.BodyHandlers.ofString());
    assertTrue(schemas.statusCode() >= 400, "a class was made: " + schemas.body());
  }

  @Test
  void refusalsComeBackAsTheirKinds() throws Exception {
    ContestBackend backend = server.backend(0);
    String player = newPlayer(backend, "Kinds");
    BackendException bad = assertThrows(BackendException.class,
        () -> backend.call("updateUserScores", submission(player, -5)));
    assertEquals(BackendException.Kind.BAD_REQUEST, bad.kind);
    BackendException missing = assertThrows(BackendException.class,
        () -> backend.call("getUser", "{\"userId\":\"AAAAAAAAAA\"}"));
    assertEquals(BackendException.Kind.NOT_FOUND, missing.kind);
    assertEquals(BackendException.Kind.BAD_REQUEST,
        assertThrows(BackendException.class, () -> backend.call("configureService", "{}")).kind);
    ContestBackend nowhere = new ServerBackend("http://127.0.0.1:9/parse", server.appId, "");
    assertEquals(BackendException.Kind.FAILURE,
        assertThrows(BackendException.class, () -> nowhere.call("getServerTime", "{}")).kind);
  }
}
