package com.quillo.social;

import com.quillo.host.HostCallLog;

/**
 * Stand-in for the phone host's application object: analytics events.
 */
public final class ScorviaApplication {
  static final String CLASS = "com/quillo/social/ScorviaApplication";

  private ScorviaApplication() {}

  // ---- services the core calls; each records the call and gives the default answer ----

  public static void trackEvent(String eventName) {
    HostCallLog.record(CLASS, "trackEvent", eventName);
  }
}
