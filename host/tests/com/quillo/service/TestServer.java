package com.quillo.service;

import com.google.gson.JsonObject;
import java.util.List;

/**
 * The contest server of a test run, started by the CTest that runs these tests with its test
 * hooks on (and names {@link ServerOpener} as the backend under test): its instances' REST addresses, application id and master key come from the
 * properties scorvia.test.server.urls (comma-separated) and scorvia.test.server.appid and the
 * environment variable SCORVIA_SERVER_MASTER_KEY.
 */
final class TestServer {
  final List<String> urls;
  final String appId;
  private final String masterKey;

  private TestServer(List<String> urls, String appId, String masterKey) {
    this.urls = urls;
    this.appId = appId;
    this.masterKey = masterKey;
  }

  static TestServer fromSettings() {
    String urls = System.getProperty("scorvia.test.server.urls", "");
    String key = System.getenv("SCORVIA_SERVER_MASTER_KEY");
    if (urls.isEmpty() || key == null || key.isEmpty()) {
      throw new IllegalStateException("the server tests need scorvia.test.server.urls and SCORVIA_SERVER_MASTER_KEY");
    }
    return new TestServer(List.of(urls.split(",")), System.getProperty("scorvia.test.server.appid", "scorvia-contest"), key);
  }

  String masterKey() {
    return masterKey;
  }

  ServerBackend backend(int instance) {
    return new ServerBackend(urls.get(instance % urls.size()), appId, "");
  }

  /** Sets the server's test settings (reset, clock, seed, rivals, data) with the master key. */
  void configure(JsonObject settings) throws BackendException {
    backend(0).post("functions/configureService", settings.toString(), masterKey);
  }

  /** An empty store with the clock standing at `millis`, the data and the rivals of a case. */
  void reset(long millis, JsonObject data, long seed, int rivals) throws BackendException {
    JsonObject s = new JsonObject();
    s.addProperty("reset", true);
    s.addProperty("clock", millis);
    s.addProperty("seed", seed);
    s.addProperty("rivals", rivals);
    s.add("data", data == null ? new JsonObject() : data);
    configure(s);
  }

  /**
   * A backend whose calls see the test's manual clock: before a call, a moved clock is set on the
   * server. Calls alternate between the instances, so every case also runs across both.
   */
  ContestBackend clocked(ServiceClock clock) {
    return new ContestBackend() {
      private long pushed = Long.MIN_VALUE;
      private int next;

      @Override
      public String call(String function, String payload) throws BackendException {
        long now = clock.nowMillis();
        if (now != pushed) {
          JsonObject s = new JsonObject();
          s.addProperty("clock", now);
          configure(s);
          pushed = now;
        }
        return backend(next++).call(function, payload);
      }

      @Override
      public void close() {}
    };
  }
}
