package com.quillo.service;

/**
 * The seeded sequence behind everything simulated (rivals, lucky numbers). SplitMix64, written
 * out so that another backend can draw exactly the same numbers: state += 0x9E3779B97F4A7C15,
 * then z = state; z = (z ^ z >>> 30) * 0xBF58476D1CE4E5B9; z = (z ^ z >>> 27) *
 * 0x94D049BB133111EB; the number is z ^ z >>> 31. nextInt(n) is the unsigned number modulo n.
 */
public final class SplitMix64 {
  private long state;

  public SplitMix64(long seed) {
    this.state = seed;
  }

  /** A sequence for one purpose: the seed mixed with the given keys in order. */
  public static SplitMix64 of(long seed, long... keys) {
    SplitMix64 s = new SplitMix64(seed);
    for (long k : keys) s = new SplitMix64(s.nextLong() ^ k);
    return s;
  }

  public long nextLong() {
    long z = (state += 0x9E3779B97F4A7C15L);
    z = (z ^ (z >>> 30)) * 0xBF58476D1CE4E5B9L;
    z = (z ^ (z >>> 27)) * 0x94D049BB133111EBL;
    return z ^ (z >>> 31);
  }

  /** A number in 0 .. n - 1 (n > 0). */
  public int nextInt(int n) {
    return (int) Long.remainderUnsigned(nextLong(), n);
  }
}
