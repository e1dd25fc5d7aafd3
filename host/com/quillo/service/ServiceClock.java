package com.quillo.service;

import java.time.Instant;

/**
 * The service's own time in milliseconds since 1970 UTC: real time by default, or a run that
 * starts at a fixed moment and goes `speed` times as fast as real time (to reach a day's end
 * in a minute), or a manual clock that only moves when told (tests, conformance cases).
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
}
