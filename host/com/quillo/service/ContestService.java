package com.quillo.service;

import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.RejectedExecutionException;
import java.time.Instant;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.Consumer;

/**
 * The contest service embedded in the host: one worker thread that runs the host's contest
 * requests in order against the answer layer, so that no host method blocks the game thread.
 * Started by the activity; while it is not started the host only records the calls.
 */
public final class ContestService {
  /** How long a frame of the game waits for the worker before the game goes on without it. */
  public static final long FRAME_WAIT_MILLIS = 10_000;

  private static volatile ContestService current;

  private final ExecutorService worker;
  private final ContestRequests answers;
  private final Runnable closer;
  private final ServiceClock.FollowsGame clock;
  // Requests queued and not yet run; `idle` is told when it comes back to 0.
  private final AtomicInteger pending = new AtomicInteger();
  private final Object idle = new Object();
  private volatile boolean waitsForWorker = true;

  public ContestService(ContestRequests answers, Runnable closer) {
    this(answers, closer, null);
  }

  /** A service whose clock (when it has one) can follow the game's (keepStepWithGame). */
  public ContestService(ContestRequests answers, Runnable closer, ServiceClock.FollowsGame clock) {
    this.answers = answers;
    this.closer = closer;
    this.clock = clock;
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
    ServiceClock.FollowsGame clock = new ServiceClock.FollowsGame(settings.clock());
    ContestAnswers.BackendFactory factory = settings.onServer()
        ? folder -> ServerBackend.open(settings.server)
        : folder -> EmbeddedBackend.open(folder.resolve(EmbeddedBackend.FILE_NAME), rules, clock, settings.fullSync);
    ContestAnswers answers = new ContestAnswers(new NativeHostAnswers(), factory, clock);
    current = new ContestService(answers, answers::close, clock);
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
    pending.incrementAndGet();
    try {
      worker.execute(() -> {
        try {
          request.accept(answers);
        } catch (RuntimeException | LinkageError e) {
          System.err.println("contest service: request failed: " + e);
        } finally {
          ranOne();
        }
      });
    } catch (RejectedExecutionException e) {
      ranOne();
      System.err.println("contest service: stopped; request dropped");
    }
  }

  private void ranOne() {
    if (pending.decrementAndGet() > 0) return;
    synchronized (idle) {
      idle.notifyAll();
    }
  }

  /** Waits until every request queued so far has run; false when that takes longer than the timeout. */
  public boolean awaitIdle(long timeoutMillis) throws InterruptedException {
    final long deadline = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(timeoutMillis);
    synchronized (idle) {
      while (pending.get() > 0) {
        long left = TimeUnit.NANOSECONDS.toMillis(deadline - System.nanoTime());
        if (left <= 0) return false;
        idle.wait(left);
      }
    }
    return true;
  }

  /**
   * Between two frames of a game that steps its own clock: the service's clock follows the
   * game's, and this returns once every request queued so far has run, so that their answers
   * wait for the game's next frame and a run plays the same every time. A worker still busy
   * after `waitMillis` is said once, and from then on the game no longer waits for it.
   */
  public void keepStepWithGame(long gameMillis, long waitMillis) {
    if (clock != null) {
      if (!clock.isFollowing()) {
        System.out.println("contest service: clock follows the game from " + Instant.ofEpochMilli(gameMillis));
      }
      clock.follow(gameMillis);
    }
    if (!waitsForWorker) return;
    try {
      if (awaitIdle(waitMillis)) return;
      System.err.println("contest service: requests still running after " + waitMillis
          + " ms; the game goes on without waiting for them");
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
    waitsForWorker = false;
  }

  /**
   * Called by the core between the frames of a fixed-step run with the game's clock, in
   * milliseconds since 1970 UTC as decimal text (see keepStepWithGame). Without a running
   * service, or with a time that is no number, it does nothing.
   */
  public static void betweenGameFrames(String gameMillis) {
    ContestService running = current;
    if (running == null || gameMillis == null) return;
    long millis;
    try {
      millis = Long.parseLong(gameMillis.trim());
    } catch (NumberFormatException e) {
      return;
    }
    running.keepStepWithGame(millis, FRAME_WAIT_MILLIS);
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
