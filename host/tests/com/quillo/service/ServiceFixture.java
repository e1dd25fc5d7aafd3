package com.quillo.service;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Instant;

/**
 * A service on a fresh folder with a manual clock and recorded answers, as the tests use it.
 * The backend is the embedded one, or the one that the class named by the system property
 * scorvia.test.backend opens (a public class with a public no-argument constructor implementing
 * {@link Opener}); a backend on a server follows the manual clock by being told its time.
 */
final class ServiceFixture implements AutoCloseable {
  /** Opens the backend under test for a folder, with the data, seed, rivals and clock of a case. */
  public interface Opener {
    ContestBackend open(Path folder, ContestRules rules, ServiceClock.Manual clock) throws BackendException;
  }

  static final Opener EMBEDDED =
      (f, rules, clock) -> EmbeddedBackend.open(f.resolve(EmbeddedBackend.FILE_NAME), rules, clock, false);

  static Opener backendUnderTest() {
    String name = System.getProperty("scorvia.test.backend", "");
    if (name.isEmpty()) return EMBEDDED;
    try {
      return (Opener) Class.forName(name).getConstructor().newInstance();
    } catch (ReflectiveOperationException e) {
      throw new IllegalStateException("cannot make the backend " + name, e);
    }
  }

  final Path folder;
  final ServiceClock.Manual clock;
  final RecordedAnswers host = new RecordedAnswers();
  ContestRules rules;
  ContestAnswers answers;

  ServiceFixture(String start) throws IOException {
    this(start, ServiceData.load(), 1, 0);
  }

  ServiceFixture(String start, ServiceData data, long seed, int rivals) throws IOException {
    folder = Files.createTempDirectory("contest-service-test");
    clock = new ServiceClock.Manual(Instant.parse(start).toEpochMilli());
    rules = new ContestRules(data, seed, rivals);
    open();
  }

  /** Opens the service on the folder, as a fresh start of the host does. */
  void open() {
    Opener opener = backendUnderTest();
    answers = new ContestAnswers(host, f -> opener.open(f, rules, clock), clock);
    answers.setWritablePath(folder.toString());
  }

  void restart() {
    answers.close();
    open();
  }


  @Override
  public void close() throws IOException {
    answers.close();
    try (var files = Files.walk(folder)) {
      files.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
    }
  }
}
