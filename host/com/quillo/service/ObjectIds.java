package com.quillo.service;

import java.security.SecureRandom;

/** Object ids of the service's records: 10 letters and digits, as a document backend makes them. */
public final class ObjectIds {
  static final String ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static final int LENGTH = 10;
  private static final SecureRandom random = new SecureRandom();

  private ObjectIds() {}

  public static String next() {
    char[] id = new char[LENGTH];
    for (int i = 0; i < LENGTH; ++i) id[i] = ALPHABET.charAt(random.nextInt(ALPHABET.length()));
    return new String(id);
  }

  /** A reproducible id drawn from a seeded sequence (the simulated rivals). */
  public static String fromSequence(SplitMix64 sequence) {
    char[] id = new char[LENGTH];
    for (int i = 0; i < LENGTH; ++i) id[i] = ALPHABET.charAt(sequence.nextInt(ALPHABET.length()));
    return new String(id);
  }

  public static boolean isValid(String id) {
    if (id == null || id.length() != LENGTH) return false;
    for (int i = 0; i < LENGTH; ++i) {
      if (ALPHABET.indexOf(id.charAt(i)) < 0) return false;
    }
    return true;
  }
}
