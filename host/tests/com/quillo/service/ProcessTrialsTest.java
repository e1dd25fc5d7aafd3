package com.quillo.service;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;

/** Host processes against one database: killed mid-stream, and two at once. */
class ProcessTrialsTest {
  @Test
  void aKilledHostLosesNoAnsweredSubmission() throws Exception {
    assertEquals(0, KillTrials.run(3, 42, false));
  }

  @Test
  void twoHostProcessesOnOneDatabaseAddUpExactly() throws Exception {
    Path folder = Files.createTempDirectory("two-hosts");
    try {
      // The first run creates the player; both processes then submit as that player.
      runToEnd(KillTrials.childProcess(folder, 1).start());
      Process a = KillTrials.childProcess(folder, 300).start();
      Process b = KillTrials.childProcess(folder, 300).start();
      assertEquals(300, runToEnd(a));
      assertEquals(300, runToEnd(b));
      assertEquals(1 + 2 * (300 * 301 / 2), KillTrials.storedTotal(folder));
    } finally {
      KillTrials.deleteTree(folder);
    }
  }

  /** Waits for a stream process to end; the number of answers it printed. */
  static int runToEnd(Process p) throws Exception {
    int answered = 0;
    try (BufferedReader out = new BufferedReader(new InputStreamReader(p.getInputStream(), StandardCharsets.UTF_8))) {
      String line;
      while ((line = out.readLine()) != null) {
        if (line.startsWith("answered ")) ++answered;
      }
    }
    p.waitFor(60, TimeUnit.SECONDS);
    assertEquals(0, p.exitValue());
    return answered;
  }
}
