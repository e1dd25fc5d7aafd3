package com.quillo.service;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.MessageDigest;
import java.time.Instant;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Random;
import java.util.concurrent.atomic.AtomicLong;

/**
 * Submit-and-rank (a score submission, then the player's daily rank) at 100,000 players in one
 * room and day: the embedded service, the contest server through one instance and through two,
 * in one run. Median latency of one caller and throughput of 16 callers. Run by
 * server/scripts/bench.sh, which starts the server and writes its players straight into the
 * database: player i has the id md5(i) cut to 10 letters.
 * Usage: ServerBench players url1 url2 appId
 */
public final class ServerBench {
  static final int CALLERS = 16;
  static final long THROUGHPUT_MILLIS = 5000;

  private ServerBench() {}

  public static void main(String[] args) throws Exception {
    int players = Integer.parseInt(args[0]);
    System.out.printf("== submit-and-rank, %d players in room 0 on one day, no rivals%n", players);
    System.out.printf("  %-30s %12s %14s%n", "backend", "median (ms)", "16 callers /s");
    embedded(players);
    List<String> ids = new ArrayList<>();
    for (int i = 1; i <= players; ++i) ids.add(serverId(i));
    ServerBackend a = new ServerBackend(args[1], args[3], "");
    ServerBackend b = new ServerBackend(args[2], args[3], "");
    measure("server, one instance", List.of(a), ids);
    measure("server, two instances", List.of(a, b), ids);
  }

  static String serverId(int i) throws Exception {
    byte[] d = MessageDigest.getInstance("MD5").digest(Integer.toString(i).getBytes(StandardCharsets.US_ASCII));
    StringBuilder s = new StringBuilder();
    for (byte x : d) s.append(String.format("%02x", x));
    return s.substring(0, 10);
  }

  static void embedded(int players) throws Exception {
    Path folder = Files.createTempDirectory("server-bench");
    try {
      ServiceClock.Manual clock = new ServiceClock.Manual(Instant.parse(ContestServiceBench.NOW).toEpochMilli());
      ContestRules rules = new ContestRules(ServiceData.load(), 1, 0);
      Path file = folder.resolve(EmbeddedBackend.FILE_NAME);
      List<String> ids;
      try (EmbeddedBackend e = EmbeddedBackend.open(file, rules, clock, false)) {
        ids = ContestServiceBench.seed(file, players);
      }
      try (EmbeddedBackend e = EmbeddedBackend.open(file, rules, clock, false)) {
        measure("embedded (SQLite)", List.of(e), ids);
      }
    } finally {
      try (var files = Files.walk(folder)) {
        files.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
      }
    }
  }

  /** One caller's median over 2000 calls (after 300 to warm up), then 16 callers for 5 s. */
  static void measure(String name, List<? extends ContestBackend> backends, List<String> ids) throws Exception {
    Random random = new Random(3);
    List<Long> times = new ArrayList<>();
    for (int i = 0; i < 2300; ++i) {
      ContestBackend via = backends.get(i % backends.size());
      long start = System.nanoTime();
      ContestServiceBench.submitAndRank(via, ids.get(random.nextInt(ids.size())), 1 + random.nextInt(2000));
      if (i >= 300) times.add(System.nanoTime() - start);
    }
    Collections.sort(times);
    double median = times.get(times.size() / 2) / 1e6;
    AtomicLong done = new AtomicLong();
    List<Thread> threads = new ArrayList<>();
    long end = System.nanoTime() + THROUGHPUT_MILLIS * 1_000_000;
    for (int t = 0; t < CALLERS; ++t) {
      Random own = new Random(t);
      ContestBackend via = backends.get(t % backends.size());
      Thread thread = new Thread(() -> {
        try {
          while (System.nanoTime() < end) {
            ContestServiceBench.submitAndRank(via, ids.get(own.nextInt(ids.size())), 1 + own.nextInt(2000));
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
    System.out.printf("  %-30s %12.2f %14.0f%n", name, median, done.get() * 1000.0 / THROUGHPUT_MILLIS);
  }
}
