package com.quillo.service;

import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.RejectedExecutionException;
import java.util.concurrent.TimeUnit;
import java.util.function.Consumer;

/**
 * The contest service embedded in the host: one worker thread that runs the host's contest
 * requests in order against the answer layer, so that no host method blocks the game thread.
 * Started by the activity; while it is not started the host only records the calls.
 */
public final class ContestService {
  private static volatile ContestService current;

  private final ExecutorService worker;
  private final ContestRequests answers;
  private final Runnable closer;

  public ContestService(ContestRequests answers, Runnable closer) {
    this.answers = answers;
    this.closer = closer;
    this.worker = Executors.newSingleThreadExecutor(r -> {
      Thread t = new Thread(r, "contest-service");
      t.setDaemon(true);
      return t;
    });
  }

  /** Starts the service for this process with the given settings, on the backend they name. */
  public static synchronized ContestService start(ServiceSettings settings) {
    if (current != null) return current;
    ServiceData data = ServiceData.load();
    ContestRules rules = new ContestRules(data, settings.seed, settings.rivalsPerRoom);
    ServiceClock clock = settings.clock();
    ContestAnswers.BackendFactory factory = settings.onServer()
        ? folder -> ServerBackend.open(settings.server)
        : folder -> EmbeddedBackend.open(folder.resolve(EmbeddedBackend.FILE_NAME), rules, clock, settings.fullSync);
    ContestAnswers answers = new ContestAnswers(new NativeHostAnswers(), factory, clock);
    current = new ContestService(answers, answers::close);
    return current;
  }

  /** Makes a service built elsewhere (with its own answers, as in tests) the running one. */
  public static synchronized void install(ContestService service) {
    current = service;
  }

  /** The running service, or null when the host only records. */
  public static ContestService current() {
    return current;
  }

  /** Queues a request; it runs on the worker thread after those queued before it. */
  public void submit(Consumer<ContestRequests> request) {
    try {
      worker.execute(() -> {
        try {
          request.accept(answers);
        } catch (RuntimeException | LinkageError e) {
          System.err.println("contest service: request failed: " + e);
        }
      });
    } catch (RejectedExecutionException e) {
      System.err.println("contest service: stopped; request dropped");
    }
  }

  /** The signed-in player's id as far as the service knows it now (empty before the folder is set). */
  public String currentUserId() {
    return answers.currentUserId();
  }

  /** Waits until every queued request has run, then closes the database. */
  public void shutdown(long timeoutMillis) throws InterruptedException {
    worker.shutdown();
    worker.awaitTermination(timeoutMillis, TimeUnit.MILLISECONDS);
    closer.run();
  }
}
