package com.quillo.service;

import java.nio.file.Files;
import java.nio.file.Path;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.PreparedStatement;
import java.time.Instant;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Random;
import java.util.concurrent.atomic.AtomicLong;

/**
 * Benchmark of the embedded contest service: submit-and-rank (a score submission, then the
 * player's daily rank) with 100,000 players in one room and day, its throughput with 16 callers
 * at once, the ranks around a player, and the start-of-day answer through the answer layer.
 * Usage: service_bench [players] (default 100000).
 */
public final class ContestServiceBench {
  static final String NOW = "2026-03-10T12:30:00Z";
  static final int DAY = 69;
  static final int MONTH = 3;

  private ContestServiceBench() {}

  public static void main(String[] args) throws Exception {
    int players = args.length > 0 ? Integer.parseInt(args[0]) : 100_000;
    for (boolean fullSync : new boolean[] {false, true}) {
      Path folder = Files.createTempDirectory("service-bench");
      try {
        run(folder, players, fullSync);
      } finally {
        try (var files = Files.walk(folder)) {
          files.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
      }
    }
  }

  static void run(Path folder, int players, boolean fullSync) throws Exception {
    ServiceClock.Manual clock = new ServiceClock.Manual(Instant.parse(NOW).toEpochMilli());
    ContestRules rules = new ContestRules(ServiceData.load(), 1, 300);
    Path file = folder.resolve(EmbeddedBackend.FILE_NAME);
    List<String> ids;
    try (EmbeddedBackend b = EmbeddedBackend.open(file, rules, clock, fullSync)) {
      ids = seed(file, players);
      b.call("getServerTime", "{}");
    }
    String sync = fullSync ? "synchronous=FULL" : "synchronous=NORMAL";
    System.out.printf("== contest service, %d players in room 0 on one day (+900 rivals), %s%n", players, sync);
    try (EmbeddedBackend b = EmbeddedBackend.open(file, rules, clock, fullSync)) {
      Random random = new Random(3);
      b.call("getUserRank", "{\"userId\":\"" + ids.get(0) + "\",\"period\":\"daily\"}");  // rivals' tick
      List<Long> times = new ArrayList<>();
      for (int i = 0; i < 3000; ++i) {
        String id = ids.get(random.nextInt(ids.size()));
        long start = System.nanoTime();
        submitAndRank(b, id, 1 + random.nextInt(2000));
        times.add(System.nanoTime() - start);
      }
      report("submit-and-rank", times.subList(500, times.size()));
      if (fullSync) return;

      times.clear();
      for (int i = 0; i < 1000; ++i) {
        String id = ids.get(random.nextInt(ids.size()));
        long start = System.nanoTime();
        b.call("getNearerRanks", "{\"userId\":\"" + id + "\",\"rows\":-1}");
        times.add(System.nanoTime() - start);
      }
      report("nearer ranks (5 above, 5 below)", times.subList(100, times.size()));

      times.clear();
      for (int i = 0; i < 1000; ++i) {
        long start = System.nanoTime();
        b.call("getTopRanks", "{\"userId\":\"" + ids.get(i) + "\"}");
        times.add(System.nanoTime() - start);
      }
      report("top 11", times.subList(100, times.size()));

      int callers = 16;
      long millis = 3000;
      AtomicLong done = new AtomicLong();
      List<Thread> threads = new ArrayList<>();
      long end = System.nanoTime() + millis * 1_000_000;
      for (int t = 0; t < callers; ++t) {
        Random own = new Random(t);
        Thread thread = new Thread(() -> {
          try {
            while (System.nanoTime() < end) {
              submitAndRank(b, ids.get(own.nextInt(ids.size())), 1 + own.nextInt(2000));
              done.incrementAndGet();
            }
          } catch (BackendException e) {
            throw new IllegalStateException(e);
          }
        });
        threads.add(thread);
        thread.start();
      }
      for (Thread thread : threads) thread.join();
      System.out.printf("  %-34s %8.0f per second (%d callers, %d ms)%n", "submit-and-rank throughput",
          done.get() * 1000.0 / millis, callers, millis);
    }

    ContestAnswers answers = new ContestAnswers(new Discard(), f -> EmbeddedBackend.open(file, rules, clock, fullSync));
    answers.setWritablePath(folder.toString());
    answers.saveParseUser("Bench", "1");
    // The next day: the first request settles yesterday's winners; the others answer from them.
    clock.advance(86_400_000L);
    List<Long> times = new ArrayList<>();
    for (int i = 0; i < 200; ++i) {
      long start = System.nanoTime();
      answers.checkInitialDataFromCloud();
      times.add(System.nanoTime() - start);
    }
    System.out.printf("  %-34s %8.3f ms (with settling the day's winners)%n", "first start-of-day answer of a day",
        times.get(0) / 1e6);
    report("start-of-day answer", times.subList(1, times.size()));
    answers.close();
  }

  /** Answers go nowhere: only their making is measured. */
  static final class Discard implements HostAnswers {
    @Override
    public void setNetworkTime(String millis) {}

    @Override
    public void GetObjectIDParse(String objectId) {}

    @Override
    public void setInstallationID(String installationId) {}

    @Override
    public void registerSocialComponentCallback(int code, String text1, String text2, String text3) {}

    @Override
    public void ranksFetchedCallbackDaily(float rank) {}

    @Override
    public void ranksFetchedCallbackMonthly(float rank) {}

    @Override
    public void fetchInitialRecords(Object[] values) {}

    @Override
    public void fetchBasicGameData(int unused, float version, boolean maintenance, int friendBoostPercent,
                                   int maxFriendBoostPercent, int movesAllowed, int pointsPerCombo, int day,
                                   int month) {}
  }

  static void submitAndRank(ContestBackend b, String id, int score) throws BackendException {
    b.call("updateUserScores", "{\"userId\":\"" + id + "\",\"dailyScore\":" + score + ",\"monthlyScore\":" + score
        + ",\"dailySession\":1,\"monthlySession\":1,\"name\":\"Player\",\"contact\":\"1\",\"room\":0}");
    b.call("getUserRank", "{\"userId\":\"" + id + "\",\"period\":\"daily\"}");
  }

  /** Players with a daily and monthly total each, written straight into the store. */
  static List<String> seed(Path file, int players) throws Exception {
    List<String> ids = new ArrayList<>();
    Random random = new Random(1);
    long now = Instant.parse(NOW).toEpochMilli();
    try (Connection c = DriverManager.getConnection("jdbc:sqlite:" + file)) {
      c.setAutoCommit(false);
      try (PreparedStatement user = c.prepareStatement("INSERT INTO User (objectId, name, contact, room, roomDay,"
              + " createdAt, updatedAt) VALUES (?, ?, '1', 0, ?, ?, ?)");
          PreparedStatement daily = c.prepareStatement("INSERT INTO DailyScore VALUES (?, ?, 0, ?, ?, 1, ?, ?)");
          PreparedStatement monthly = c.prepareStatement("INSERT INTO MonthlyScore VALUES (?, ?, ?, ?, 1, ?, ?)")) {
        for (int i = 0; i < players; ++i) {
          String id = ObjectIds.next();
          ids.add(id);
          double total = random.nextInt(50_000);
          user.setString(1, id);
          user.setString(2, "Player " + i);
          user.setInt(3, DAY);
          user.setLong(4, now);
          user.setLong(5, now);
          user.addBatch();
          daily.setString(1, ObjectIds.next());
          daily.setString(2, id);
          daily.setInt(3, DAY);
          daily.setDouble(4, total);
          daily.setLong(5, now);
          daily.setLong(6, now);
          daily.addBatch();
          monthly.setString(1, ObjectIds.next());
          monthly.setString(2, id);
          monthly.setInt(3, MONTH);
          monthly.setDouble(4, total * 5);
          monthly.setLong(5, now);
          monthly.setLong(6, now);
          monthly.addBatch();
        }
        user.executeBatch();
        daily.executeBatch();
        monthly.executeBatch();
      }
      c.commit();
    }
    return ids;
  }

  static void report(String what, List<Long> nanos) {
    List<Long> sorted = new ArrayList<>(nanos);
    Collections.sort(sorted);
    double median = sorted.get(sorted.size() / 2) / 1e6;
    double p99 = sorted.get((int) (sorted.size() * 0.99)) / 1e6;
    System.out.printf("  %-34s median %7.3f ms, p99 %7.3f ms (%d runs)%n", what, median, p99, sorted.size());
  }
}
