package com.quillo.Scorvia;

import com.quillo.host.HostCallLog;
import com.quillo.service.ContestService;
import com.quillo.service.ServiceSettings;

/**
 * The app's activity: on the desktop it is the program. It loads the core library
 * ("scorvia", found on java.library.path), whose JNI_OnLoad keeps the JVM for the core's
 * host calls, and runs the game on this thread: in a window when there is a display,
 * otherwise headless with screenshots. Also the host of the contact picker, WhatsApp
 * contacts, video and full-page ads, the partner store session and exit.
 *
 * <p>The arguments go to the game as they are; --help lists them (window size, writable
 * folder, headless, frames to run, screenshot folder and interval). Before the game starts, the
 * activity starts the embedded contest service (see host/README.md for its settings).
 */
public final class Scorvia {
  static final String CLASS = "com/quillo/Scorvia/Scorvia";

  private Scorvia() {}

  public static void main(String[] args) {
    System.loadLibrary("scorvia");
    ContestService service = startContestService();
    int status = nativeRunGameLoop(args);
    if (service != null) {
      try {
        service.shutdown(2000);
      } catch (InterruptedException e) {
        Thread.currentThread().interrupt();
      }
    }
    if (status != 0) {
      System.exit(status);
    }
  }

  /** The embedded contest service, unless it is switched off or its libraries are missing. */
  static ContestService startContestService() {
    ServiceSettings settings = ServiceSettings.fromEnvironment();
    if (!settings.enabled()) return null;
    try {
      Class.forName("org.sqlite.JDBC");
      ContestService service = ContestService.start(settings);
      System.out.println("contest service: embedded, seed " + settings.seed + ", " + settings.rivalsPerRoom
          + " rivals per room" + (settings.clockStart == null ? "" : ", clock from " + settings.clockStart)
          + (settings.clockSpeed == 1 ? "" : " at " + settings.clockSpeed + "x"));
      return service;
    } catch (ClassNotFoundException | LinkageError | RuntimeException e) {
      System.out.println("contest service off: " + e);
      return null;
    }
  }

  // ---- entry points of the core ----

  /** Runs the game with these options until it ends; the exit status. */
  public static native int nativeRunGameLoop(String[] args);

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
