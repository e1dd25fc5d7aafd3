package com.quillo.service;

import java.nio.file.Path;

/**
 * The contest server as the backend under test of the service's fixtures
 * (-Dscorvia.test.backend=com.quillo.service.ServerOpener). A fixture's first open empties the
 * server's store and gives it the case's data, seed, rivals and clock; opening the same folder
 * again is a restart of the host, on the same store.
 */
public final class ServerOpener implements ServiceFixture.Opener {
  private static Path lastFolder;
  private static TestServer server;

  @Override
  public ContestBackend open(Path folder, ContestRules rules, ServiceClock.Manual clock) throws BackendException {
    synchronized (ServerOpener.class) {
      if (server == null) server = TestServer.fromSettings();
      if (!folder.equals(lastFolder)) {
        server.reset(clock.nowMillis(), rules.data.json, rules.seed, rules.rivalsPerRoom);
        lastFolder = folder;
      }
      return server.clocked(clock);
    }
  }
}
