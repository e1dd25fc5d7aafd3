package com.quillo.service;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Instant;

/** A service on a fresh folder with a manual clock and recorded answers, as the tests use it. */
final class ServiceFixture implements AutoCloseable {
  final Path folder;
  final ServiceClock.Manual clock;
  final RecordedAnswers host = new RecordedAnswers();
  ContestRules rules;
  ContestAnswers answers;
  /** The contest server when the run selects it (scorvia.test.backend=server), else null. */
  final TestServer server;

  ServiceFixture(String start) throws IOException {
    this(start, ServiceData.load(), 1, 0);
  }

  ServiceFixture(String start, ServiceData data, long seed, int rivals) throws IOException {
    this(start, data, seed, rivals, null);
  }

  /** `overrides`: the data members a case replaces (the server applies them itself). */
  ServiceFixture(String start, ServiceData data, long seed, int rivals, com.google.gson.JsonObject overrides)
      throws IOException {
    folder = Files.createTempDirectory("contest-service-test");
    clock = new ServiceClock.Manual(Instant.parse(start).toEpochMilli());
    rules = new ContestRules(data, seed, rivals);
    server = TestServer.selected() ? TestServer.fromSettings() : null;
    if (server != null) {
      try {
        server.reset(clock.nowMillis(), overrides, seed, rivals);
      } catch (BackendException e) {
        throw new IOException("cannot reset the contest server", e);
      }
    }
    open();
  }

  /** Opens the service on the folder, as a fresh start of the host does. */
  void open() {
    ContestAnswers.BackendFactory factory = server != null
        ? f -> server.clocked(clock)
        : f -> EmbeddedBackend.open(f.resolve(EmbeddedBackend.FILE_NAME), rules, clock, false);
    answers = new ContestAnswers(host, factory);
    answers.setWritablePath(folder.toString());
  }

  void restart() {
    answers.close();
    open();
  }

  EmbeddedBackend openBackend() throws BackendException {
    return EmbeddedBackend.open(folder.resolve("direct.db"), rules, clock, false);
  }

  @Override
  public void close() throws IOException {
    answers.close();
    try (var files = Files.walk(folder)) {
      files.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
    }
  }
}
