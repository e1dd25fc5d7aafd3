package com.quillo.service;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.ResultSet;
import java.sql.Statement;
import java.util.Random;
import java.util.concurrent.TimeUnit;

/**
 * Kill -9 trials: a host process streams submissions 1, 2, 3, ... and is killed (SIGKILL) after a
 * random number of answers; the database must then hold every answered submission, and only
 * whole ones: its total is 1 + 2 + ... + k for some k at least the last answered number (the
 * process may have stored a few more before the kill landed). Usage: KillTrials [trials] (100).
 */
public final class KillTrials {
  private KillTrials() {}

  public static void main(String[] args) throws Exception {
    int trials = args.length > 0 ? Integer.parseInt(args[0]) : 100;
    int lost = run(trials, new Random().nextLong(), true);
    System.out.println(trials + " trials, " + lost + " with a lost answered submission");
    System.exit(lost == 0 ? 0 : 1);
  }

  /** Runs the trials; the number of trials in which an answered submission was lost. */
  static int run(int trials, long seed, boolean verbose) throws Exception {
    Random random = new Random(seed);
    int lost = 0;
    for (int t = 1; t <= trials; ++t) {
      Path folder = Files.createTempDirectory("kill-trial");
      int killAfter = 1 + random.nextInt(300);
      Process child = childProcess(folder, 100_000).start();
      long answered = 0;
      int lastAnswered = 0;
      try (BufferedReader out = new BufferedReader(new InputStreamReader(child.getInputStream(), StandardCharsets.UTF_8))) {
        String line;
        while ((line = out.readLine()) != null) {
          if (line.startsWith("answered ")) {
            lastAnswered = Integer.parseInt(line.substring(9));
            answered += lastAnswered;
            if (lastAnswered >= killAfter) break;
          }
        }
        child.destroyForcibly();  // SIGKILL
        child.waitFor(30, TimeUnit.SECONDS);
      }
      double stored = storedTotal(folder);
      long k = lastAnswered;
      while (k * (k + 1) / 2 < stored) ++k;
      boolean ok = stored >= answered && k * (k + 1) / 2 == stored;
      if (!ok) ++lost;
      if (verbose) {
        System.out.println("trial " + t + ": killed after " + lastAnswered + " answers; answered total " + answered
            + ", stored " + (long) stored + " (submissions 1.." + k + ")" + (ok ? "" : "  LOST OR TORN"));
      }
      deleteTree(folder);
    }
    return lost;
  }

  static ProcessBuilder childProcess(Path folder, int count) {
    String java = System.getProperty("scorvia.test.java", "java");
    String classPath = System.getProperty("scorvia.test.classpath", System.getProperty("java.class.path"));
    String jni = System.getProperty("scorvia.test.jni", "/usr/lib/x86_64-linux-gnu/jni");
    return new ProcessBuilder(java, "-Djava.library.path=" + jni, "-cp", classPath,
        "com.quillo.service.SubmitStream", folder.toString(), Integer.toString(count))
        .redirectError(ProcessBuilder.Redirect.INHERIT);
  }

  static double storedTotal(Path folder) throws Exception {
    try (Connection c = DriverManager.getConnection("jdbc:sqlite:" + folder.resolve(EmbeddedBackend.FILE_NAME));
        Statement s = c.createStatement();
        ResultSet r = s.executeQuery("SELECT coalesce(sum(total), 0) FROM DailyScore")) {
      return r.next() ? r.getDouble(1) : 0;
    }
  }

  static void deleteTree(Path folder) throws Exception {
    try (var files = Files.walk(folder)) {
      files.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
    }
  }
}
