package com.util;

/**
 * Stand-in for the phone host's Vungle video ad events. The events reach the core
 * through native methods of this class, declared here together with the core's ad
 * handling.
 */
public final class VungleHelper {
  private VungleHelper() {}
}
