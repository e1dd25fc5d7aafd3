package com.quillo.Scorvia;

import com.quillo.host.HostCallLog;

/**
 * The app's activity: on the desktop it is the program. It loads the core library
 * ("scorvia", found on java.library.path), whose JNI_OnLoad keeps the JVM for the core's
 * host calls, and runs the game loop on this thread. Also the host of the contact
 * picker, WhatsApp contacts, video and full-page ads, the partner store session and exit.
 *
 * <p>Options: --frames N runs N frames and stops (0, the default, runs until the game
 * ends).
 */
public final class Scorvia {
  static final String CLASS = "com/quillo/Scorvia/Scorvia";

  private Scorvia() {}

  public static void main(String[] args) {
    int frames;
    try {
      frames = framesOption(args);
    } catch (IllegalArgumentException e) {
      System.err.println("scorvia: " + e.getMessage());
      System.err.println("usage: Scorvia [--frames N]");
      System.exit(2);
      return;
    }
    System.loadLibrary("scorvia");
    int ran = nativeRunGameLoop(frames);
    System.out.println("Scorvia: the game loop ran " + ran + " frames");
  }

  static int framesOption(String[] args) {
    int frames = 0;
    for (int i = 0; i < args.length; ++i) {
      if (!args[i].equals("--frames") || i + 1 >= args.length) {
        throw new IllegalArgumentException("unknown option " + args[i]);
      }
      try {
        frames = Integer.parseInt(args[++i]);
      } catch (NumberFormatException e) {
        throw new IllegalArgumentException("--frames needs a number, not " + args[i]);
      }
    }
    return frames;
  }

  // ---- entry points of the core ----

  /** Runs the game loop: `frames` frames, or until the game ends when 0 or less. */
  public static native int nativeRunGameLoop(int frames);

  // ---- services the core calls; each records the call and gives the default answer ----

  public static boolean AddContactsToWhatsApp() {
    HostCallLog.record(CLASS, "AddContactsToWhatsApp");
    return true;
  }

  public static void doLaunchContactPicker() {
    HostCallLog.record(CLASS, "doLaunchContactPicker");
  }

  public static boolean isAdVideoAvailable() {
    HostCallLog.record(CLASS, "isAdVideoAvailable");
    return false;
  }

  public static void playAdVideo() {
    HostCallLog.record(CLASS, "playAdVideo");
  }

  public static void showFullPageAd() {
    HostCallLog.record(CLASS, "showFullPageAd");
  }

  public static void setPOKKTVideoEnable(boolean enabled) {
    HostCallLog.record(CLASS, "setPOKKTVideoEnable", enabled);
  }

  public static void setADColonyVideoEnable(boolean enabled) {
    HostCallLog.record(CLASS, "setADColonyVideoEnable", enabled);
  }

  public static void GetFreeBooster(String boosterId, String label) {
    HostCallLog.record(CLASS, "GetFreeBooster", boosterId, label);
  }

  public static void startTarnly() {
    HostCallLog.record(CLASS, "startTarnly");
  }

  public static void stopTarnly() {
    HostCallLog.record(CLASS, "stopTarnly");
  }

  public static void nativeExit() {
    HostCallLog.record(CLASS, "nativeExit");
  }
}
