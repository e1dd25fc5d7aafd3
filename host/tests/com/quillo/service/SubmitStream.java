package com.quillo.service;

import com.quillo.social.ParseManager;
import java.nio.file.Path;
import java.time.Instant;
import java.util.concurrent.SynchronousQueue;

/**
 * A host process for the crash and two-process trials. It runs the service as the host does
 * (the host's methods, the worker thread, answers from the worker) on a folder, creates the
 * player on first use, then submits scores 1, 2, 3, ... one after the other as the game does
 * after each session, and prints "answered N" once submission N has been answered, until it has
 * sent `count` of them or is killed.
 */
public final class SubmitStream {
  private SubmitStream() {}

  public static void main(String[] args) throws Exception {
    Path folder = Path.of(args[0]);
    int count = Integer.parseInt(args[1]);
    ContestRules rules = new ContestRules(ServiceData.load(), 1, 0);
    ServiceClock clock = new ServiceClock.Manual(Instant.parse("2026-03-10T06:30:00Z").toEpochMilli());
    SynchronousQueue<Integer> codes = new SynchronousQueue<>();
    HostAnswers host = new RecordedAnswers() {
      @Override
      public void registerSocialComponentCallback(int code, String text1, String text2, String text3) {
        try {
          codes.put(code);
        } catch (InterruptedException e) {
          Thread.currentThread().interrupt();
        }
      }
    };
    ContestAnswers answers = new ContestAnswers(host,
        f -> EmbeddedBackend.open(f.resolve(EmbeddedBackend.FILE_NAME), rules, clock, false), clock);
    ContestService service = new ContestService(answers, answers::close);
    ContestService.install(service);
    ParseManager.setWritablePath(folder.toString());
    ParseManager.initializeParseInstallation();
    waitForWorker(service);  // the folder is open once the requests before have run
    if (ParseManager.getParseObjectID().isEmpty()) {
      ParseManager.saveParseUser("Stream", "1", 0, 0, 0, 0, 0, "na", "na", "na", "na", "na", 0, 0, 0);
      if (codes.take() != ContestAnswers.CODE_USER_CREATED) System.exit(2);
    }
    System.out.println("user " + ParseManager.getParseObjectID());
    System.out.flush();
    for (int n = 1; n <= count; ++n) {
      ParseManager.updateUserScores(n, n, 0, 0, 0, 1, 1, 0, "Stream", "1", 0, "updateScoreAfterSession", 0, 0, 0, 0,
          0, "");
      if (codes.take() != ContestAnswers.CODE_NEW_TOTALS) {
        System.out.println("failed " + n);
        System.exit(2);
      }
      System.out.println("answered " + n);
      System.out.flush();
    }
    service.shutdown(10_000);
  }

  private static void waitForWorker(ContestService service) throws InterruptedException {
    SynchronousQueue<Boolean> done = new SynchronousQueue<>();
    service.submit(requests -> {
      try {
        done.put(true);
      } catch (InterruptedException e) {
        Thread.currentThread().interrupt();
      }
    });
    done.take();
  }
}
