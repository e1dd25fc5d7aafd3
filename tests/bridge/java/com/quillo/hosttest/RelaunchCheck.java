package com.quillo.hosttest;

import com.quillo.Scorvia.Scorvia;
import com.quillo.social.ParseManager;

/**
 * Runs the activity's game loop twice in one JVM, as a phone does when it re-creates the
 * activity inside a living process: a short headless game each time, writing into the
 * folder given after --writable. Between the runs a host thread keeps answering, as a
 * network client may after the game has ended. Prints each run's exit status.
 */
public final class RelaunchCheck {
  private RelaunchCheck() {}

  public static void main(String[] args) throws InterruptedException {
    String folder = args.length == 2 && args[0].equals("--writable") ? args[1] : "relaunch";
    String[] run = {"--headless", "--fixed-step", "--frames", "30", "--seed", "3", "--writable", folder};
    System.loadLibrary("scorvia");
    System.out.println("first run: " + Scorvia.nativeRunGameLoop(run));
    Thread late = new Thread(() -> {
      for (int i = 0; i < 100000; ++i) ParseManager.setNetworkTime("1767225600000");
    }, "late-answers");
    late.start();
    late.join();
    System.out.println("second run: " + Scorvia.nativeRunGameLoop(run));
  }
}
