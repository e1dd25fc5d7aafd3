package com.quillo.service;

import java.time.Instant;
import java.time.format.DateTimeParseException;

/**
 * Settings of the contest service. Each is a Java system property or, when that is not
 * set, an environment variable:
 *
 * <ul>
 *   <li>scorvia.service / SCORVIA_SERVICE: "embedded" (default), "server" (the contest server, see
 *       server/) or "off" (the host only records); the host's --backend option sets it too
 *   <li>scorvia.service.server.url / SCORVIA_SERVICE_SERVER_URL: the server's REST address, such as
 *       http://127.0.0.1:51337/parse (--backend-url)
 *   <li>scorvia.service.server.appid / SCORVIA_SERVICE_SERVER_APP_ID: its application id
 *       (--backend-app-id)
 *   <li>scorvia.service.server.clientkey / SCORVIA_SERVICE_SERVER_CLIENT_KEY: its client key, when
 *       the server asks for one (no default; never in the repo)
 *   <li>scorvia.service.seed / SCORVIA_SERVICE_SEED: seed of the simulated rivals (default 20260101)
 *   <li>scorvia.service.rivals / SCORVIA_SERVICE_RIVALS: rivals per room (default 300, at most 5000)
 *   <li>scorvia.service.clock.start / SCORVIA_SERVICE_CLOCK_START: an ISO-8601 instant such as
 *       2026-03-10T18:29:00Z; the service clock starts there (default: real time)
 *   <li>scorvia.service.clock.speed / SCORVIA_SERVICE_CLOCK_SPEED: how many times as fast as real
 *       time the service clock runs from that start (default 1)
 *   <li>scorvia.service.sync / SCORVIA_SERVICE_SYNC: SQLite's synchronous mode, "normal" (default;
 *       a committed answer survives a crash of the process) or "full" (also a power loss)
 * </ul>
 */
public final class ServiceSettings {
  static final int MAX_RIVALS = 5000;

  public final String mode;
  public final long seed;
  public final int rivalsPerRoom;
  public final Instant clockStart;
  public final double clockSpeed;
  public final boolean fullSync;
  public final Server server;

  /** Where the server backend is: its REST address, application id and client key. */
  public static final class Server {
    public final String url;
    public final String appId;
    public final String clientKey;

    public Server(String url, String appId, String clientKey) {
      this.url = url == null ? "" : url;
      this.appId = appId == null ? "" : appId;
      this.clientKey = clientKey == null ? "" : clientKey;
    }
  }

  public ServiceSettings(String mode, long seed, int rivalsPerRoom, Instant clockStart, double clockSpeed,
                         boolean fullSync) {
    this(mode, seed, rivalsPerRoom, clockStart, clockSpeed, fullSync, new Server("", "", ""));
  }

  public ServiceSettings(String mode, long seed, int rivalsPerRoom, Instant clockStart, double clockSpeed,
                         boolean fullSync, Server server) {
    this.mode = mode;
    this.seed = seed;
    this.rivalsPerRoom = Math.max(0, Math.min(MAX_RIVALS, rivalsPerRoom));
    this.clockStart = clockStart;
    this.clockSpeed = clockSpeed > 0 && Double.isFinite(clockSpeed) ? clockSpeed : 1.0;
    this.fullSync = fullSync;
    this.server = server;
  }

  /** Defaults for tests: no rivals, seed 1. */
  public static ServiceSettings forTests() {
    return new ServiceSettings("embedded", 1, 0, null, 1, false);
  }

  public ServiceSettings withRivals(long seed, int rivalsPerRoom) {
    return new ServiceSettings(mode, seed, rivalsPerRoom, clockStart, clockSpeed, fullSync, server);
  }

  public static ServiceSettings fromEnvironment() {
    String mode = setting("scorvia.service", "SCORVIA_SERVICE", "embedded");
    long seed = parseLong(setting("scorvia.service.seed", "SCORVIA_SERVICE_SEED", ""), 20260101L);
    int rivals = (int) parseLong(setting("scorvia.service.rivals", "SCORVIA_SERVICE_RIVALS", ""), 300);
    Instant start = null;
    String startText = setting("scorvia.service.clock.start", "SCORVIA_SERVICE_CLOCK_START", "");
    if (!startText.isEmpty()) {
      try {
        start = Instant.parse(startText);
      } catch (DateTimeParseException e) {
        System.err.println("contest service: clock start \"" + startText + "\" is not an ISO-8601 instant; real time");
      }
    }
    double speed = 1;
    try {
      speed = Double.parseDouble(setting("scorvia.service.clock.speed", "SCORVIA_SERVICE_CLOCK_SPEED", "1"));
    } catch (NumberFormatException e) {
      speed = 1;
    }
    boolean full = setting("scorvia.service.sync", "SCORVIA_SERVICE_SYNC", "normal").equalsIgnoreCase("full");
    Server server = new Server(setting("scorvia.service.server.url", "SCORVIA_SERVICE_SERVER_URL", ""),
        setting("scorvia.service.server.appid", "SCORVIA_SERVICE_SERVER_APP_ID", ""),
        setting("scorvia.service.server.clientkey", "SCORVIA_SERVICE_SERVER_CLIENT_KEY", ""));
    return new ServiceSettings(mode, seed, rivals, start, speed, full, server);
  }

  public boolean enabled() {
    return !mode.equalsIgnoreCase("off");
  }

  public boolean onServer() {
    return mode.equalsIgnoreCase("server");
  }

  public ServiceClock clock() {
    if (clockStart == null) return clockSpeed == 1 ? ServiceClock.real() : ServiceClock.fixedStart(Instant.now(), clockSpeed);
    return ServiceClock.fixedStart(clockStart, clockSpeed);
  }

  private static String setting(String property, String variable, String fallback) {
    String value = System.getProperty(property);
    if (value == null) value = System.getenv(variable);
    return value == null ? fallback : value.trim();
  }

  private static long parseLong(String text, long fallback) {
    try {
      return text.isEmpty() ? fallback : Long.parseLong(text);
    } catch (NumberFormatException e) {
      return fallback;
    }
  }
}
