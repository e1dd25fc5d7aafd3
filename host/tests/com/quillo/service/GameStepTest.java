package com.quillo.service;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;

/** The service kept in step with a game that steps its own clock: its clock and the wait between frames. */
class GameStepTest {
  /** Requests that do nothing, except getTime, which waits for `release` and then notes that it ran. */
  static ContestRequests blockingGetTime(CountDownLatch release, List<String> order) {
    return (ContestRequests) java.lang.reflect.Proxy.newProxyInstance(
        ContestRequests.class.getClassLoader(), new Class<?>[] {ContestRequests.class}, (proxy, method, args) -> {
          if (method.getName().equals("getTime")) {
            release.await(30, TimeUnit.SECONDS);
            synchronized (order) {
              order.add("request");
            }
          }
          return method.getReturnType() == String.class ? "" : null;
        });
  }

  @Test
  void theClockIsItsOwnUntilTheGameTellsItsTimeAndThenTheGames() {
    ServiceClock.Manual own = new ServiceClock.Manual(1_000);
    ServiceClock.FollowsGame clock = new ServiceClock.FollowsGame(own);
    assertEquals(1_000, clock.nowMillis());
    own.advance(500);
    assertEquals(1_500, clock.nowMillis());
    clock.follow(1_773_168_900_000L);
    own.advance(60_000);
    assertEquals(1_773_168_900_000L, clock.nowMillis(), "its own clock no longer counts");
    clock.follow(1_773_168_900_016L);
    assertEquals(1_773_168_900_016L, clock.nowMillis());
  }

  @Test
  void betweenFramesTheServiceFollowsTheGameAndWaitsForEveryQueuedRequest() throws Exception {
    CountDownLatch release = new CountDownLatch(1);
    List<String> order = new ArrayList<>();
    ServiceClock.FollowsGame clock = new ServiceClock.FollowsGame(new ServiceClock.Manual(0));
    ContestService service = new ContestService(blockingGetTime(release, order), () -> {}, clock);
    service.submit(ContestRequests::getTime);
    Thread game = new Thread(() -> {
      service.keepStepWithGame(1_773_168_900_000L, 30_000);
      synchronized (order) {
        order.add("next frame");
      }
    });
    game.start();
    game.join(300);
    assertTrue(game.isAlive(), "the frame waits while a request is queued");
    assertEquals(1_773_168_900_000L, clock.nowMillis());
    release.countDown();
    game.join(30_000);
    synchronized (order) {
      assertEquals(List.of("request", "next frame"), order);
    }
    assertTrue(service.awaitIdle(0), "nothing is left queued");
    service.shutdown(10_000);
  }

  @Test
  void aWorkerStillBusyAfterTheWaitIsSaidOnceAndNotWaitedForAgain() throws Exception {
    CountDownLatch release = new CountDownLatch(1);
    List<String> order = new ArrayList<>();
    ContestService service = new ContestService(blockingGetTime(release, order), () -> {});
    service.submit(ContestRequests::getTime);
    PrintStream err = System.err;
    ByteArrayOutputStream said = new ByteArrayOutputStream();
    System.setErr(new PrintStream(said, true, StandardCharsets.UTF_8));
    long took;
    try {
      service.keepStepWithGame(0, 50);
      long before = System.nanoTime();
      service.keepStepWithGame(16, 20_000);
      took = System.nanoTime() - before;
    } finally {
      System.setErr(err);
    }
    String lines = said.toString(StandardCharsets.UTF_8);
    assertEquals(1, lines.lines().count(), lines);
    assertTrue(lines.startsWith("contest service: requests still running after 50 ms"), lines);
    assertTrue(took < TimeUnit.SECONDS.toNanos(10), "the second frame does not wait");
    release.countDown();
    service.shutdown(10_000);
    synchronized (order) {
      assertEquals(List.of("request"), order, "the request still runs");
    }
  }
}
