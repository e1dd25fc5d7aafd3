package com.quillo.social;

/**
 * Stand-in for the phone host's social network callbacks; the core ignores them.
 */
public final class SocialManager {
  private SocialManager() {}

  // ---- entry points of the core ----

  public static native void callBackFromFB(String text);

  public static native void callBackFromGoogle(String text);

  public static native void googleNextBatchResultsCallback(String text);
}
