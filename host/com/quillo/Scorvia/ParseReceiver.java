package com.quillo.Scorvia;

import com.quillo.host.HostCallLog;

/**
 * Stand-in for the phone host's push receiver: gift boosters waiting for the player.
 */
public final class ParseReceiver {
  static final String CLASS = "com/quillo/Scorvia/ParseReceiver";

  private ParseReceiver() {}

  // ---- services the core calls; each records the call and gives the default answer ----

  public static void getPendingBoosterGifts() {
    HostCallLog.record(CLASS, "getPendingBoosterGifts");
  }
}
