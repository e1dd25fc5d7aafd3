package com.quillo.service;

import java.time.Instant;

/**
 * The service's own time in milliseconds since 1970 UTC: real time by default, or a run that
 * starts at a fixed moment and goes `speed` times as fast as real time (to reach a day's end
 * in a minute), or a manual clock that only moves when told (tests, conformance cases), or
 * the game's clock once the game hands it over (a fixed-step run).
 */
public abstract class ServiceClock {
  public abstract long nowMillis();

  public static ServiceClock real() {
    return new ServiceClock() {
      @Override
      public long nowMillis() {
        return System.currentTimeMillis();
      }
    };
  }

  /** Starts at `start` now and runs `speed` times as fast as real time. */
  public static ServiceClock fixedStart(Instant start, double speed) {
    final long origin = System.nanoTime();
    final long startMillis = start.toEpochMilli();
    return new ServiceClock() {
      @Override
      public long nowMillis() {
        double elapsedMillis = (System.nanoTime() - origin) / 1e6;
        return startMillis + (long) (elapsedMillis * speed);
      }
    };
  }

  /** A clock that stands still until it is set or advanced. */
  public static final class Manual extends ServiceClock {
    private volatile long millis;

    public Manual(long millis) {
      this.millis = millis;
    }

    @Override
    public long nowMillis() {
      return millis;
    }

    public void set(long millis) {
      this.millis = millis;
    }

    public void advance(long deltaMillis) {
      this.millis += deltaMillis;
    }
  }

  /**
   * Its own clock until the game first tells its time, and from then on the game's: a run whose
   * frames are stepped by the game (not by real time) keeps the service's days with its own.
   */
  public static final class FollowsGame extends ServiceClock {
    private final ServiceClock until;
    private volatile boolean following;
    private volatile long gameMillis;

    public FollowsGame(ServiceClock until) {
      this.until = until;
    }

    @Override
    public long nowMillis() {
      return following ? gameMillis : until.nowMillis();
    }

    /** The game's time now. */
    public void follow(long millis) {
      gameMillis = millis;
      following = true;
    }

    public boolean isFollowing() {
      return following;
    }
  }
}
