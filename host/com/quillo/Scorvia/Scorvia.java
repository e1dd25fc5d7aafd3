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
 * folder, headless, frames to run, screenshot folder and interval), except the host's own
 * --backend, --backend-url and --backend-app-id. Before the game starts, the activity starts the
 * contest service on the embedded or the server backend (see host/README.md for its settings).
 */
public final class Scorvia {
  static final String CLASS = "com/quillo/Scorvia/Scorvia";

  private Scorvia() {}

  public static void main(String[] args) {
    String[] gameArgs = takeBackendOptions(args);
    if (gameArgs == null) {
      System.exit(2);
      return;
    }
    System.loadLibrary("scorvia");
    ContestService service = startContestService();
    int status = nativeRunGameLoop(gameArgs);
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

  /** The host's own options, which set the contest service's settings: */
  static final String[][] BACKEND_OPTIONS = {
    {"--backend", "scorvia.service"},  // embedded, server or off
    {"--backend-url", "scorvia.service.server.url"},
    {"--backend-app-id", "scorvia.service.server.appid"},
  };

  /** The arguments without the host's own options, which become settings; null for a bad one. */
  static String[] takeBackendOptions(String[] args) {
    java.util.List<String> rest = new java.util.ArrayList<>();
    for (int i = 0; i < args.length; ++i) {
      String property = null;
      for (String[] option : BACKEND_OPTIONS) {
        if (option[0].equals(args[i])) property = option[1];
      }
      if (property == null) {
        rest.add(args[i]);
      } else if (i + 1 < args.length) {
        System.setProperty(property, args[++i]);
      } else {
        System.err.println(args[i] + " needs a value");
        return null;
      }
    }
    return rest.toArray(new String[0]);
  }

  /** The contest service, unless it is switched off or its libraries are missing. */
  static ContestService startContestService() {
    ServiceSettings settings = ServiceSettings.fromEnvironment();
    if (!settings.enabled()) return null;
    try {
      if (settings.onServer()) {
        ContestService service = ContestService.start(settings);
        System.out.println("contest service: server at " + settings.server.url);
        return service;
      }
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
