package com.quillo.Scorvia;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quillo.service.ServiceSettings;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;

/** The host's own options choose the contest backend; the game gets the other arguments. */
class BackendOptionsTest {
  @AfterEach
  void clearSettings() {
    for (String[] option : Scorvia.BACKEND_OPTIONS) System.clearProperty(option[1]);
  }

  @Test
  void backendOptionsBecomeSettingsAndLeaveTheGameItsOwn() {
    String[] rest = Scorvia.takeBackendOptions(new String[] {"--headless", "--backend", "server", "--frames", "30",
        "--backend-url", "http://127.0.0.1:51337/parse", "--backend-app-id", "scorvia-contest"});
    assertArrayEquals(new String[] {"--headless", "--frames", "30"}, rest);
    ServiceSettings settings = ServiceSettings.fromEnvironment();
    assertTrue(settings.onServer());
    assertEquals("http://127.0.0.1:51337/parse", settings.server.url);
    assertEquals("scorvia-contest", settings.server.appId);
  }

  @Test
  void anOptionWithoutItsValueStopsTheStart() {
    assertNull(Scorvia.takeBackendOptions(new String[] {"--frames", "30", "--backend"}));
  }
}
