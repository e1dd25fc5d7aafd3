package com.quillo.service;

import java.nio.file.Path;
import java.time.Instant;

/**
 * A host process for the crash and two-process trials: opens the service on a folder (creating
 * the player on first use), then submits scores 1, 2, 3, ... and prints "answered N" after the
 * service has answered submission N, until it has sent `count` of them or is killed.
 */
public final class SubmitStream {
  private SubmitStream() {}

  public static void main(String[] args) throws Exception {
    Path folder = Path.of(args[0]);
    int count = Integer.parseInt(args[1]);
    ContestRules rules = new ContestRules(ServiceData.load(), 1, 0);
    ServiceClock clock = new ServiceClock.Manual(Instant.parse("2026-03-10T06:30:00Z").toEpochMilli());
    int[] lastCode = {-1};
    HostAnswers printer = new RecordedAnswers() {
      @Override
      public void registerSocialComponentCallback(int code, String text1, String text2, String text3) {
        lastCode[0] = code;
      }
    };
    ContestAnswers service = new ContestAnswers(printer,
        f -> EmbeddedBackend.open(f.resolve(EmbeddedBackend.FILE_NAME), rules, clock, false));
    service.setWritablePath(folder.toString());
    if (service.currentUserId().isEmpty()) service.saveParseUser("Stream", "1");
    System.out.println("user " + service.currentUserId());
    System.out.flush();
    for (int n = 1; n <= count; ++n) {
      lastCode[0] = -1;
      service.updateUserScores(n, n, 0, 0, 1, 1, "Stream", "1", 0, "updateScoreAfterSession", 0, 0, "");
      if (lastCode[0] != ContestAnswers.CODE_NEW_TOTALS) {
        System.out.println("failed " + n);
        System.exit(2);
      }
      System.out.println("answered " + n);
      System.out.flush();
    }
    service.close();
  }
}
