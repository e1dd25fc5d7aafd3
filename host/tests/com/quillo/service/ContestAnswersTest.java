package com.quillo.service;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.google.gson.JsonParser;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Random;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;

class ContestAnswersTest {
  /** A backend that fails every call in one way. */
  static ContestBackend failing(BackendException.Kind kind) {
    return new ContestBackend() {
      @Override
      public String call(String function, String payload) throws BackendException {
        throw new BackendException(kind, "failing backend");
      }

      @Override
      public void close() {}
    };
  }

  @Test
  void startOfDayFailuresGiveRetryOrConnectionErrorWithEveryValueOfItsType() throws Exception {
    Path folder = Files.createTempDirectory("answers-test");
    try {
      Object[][] cases = {
        {BackendException.Kind.BUSY, ContestAnswers.STATUS_RETRY},
        {BackendException.Kind.FAILURE, ContestAnswers.STATUS_CONNECTION_ERROR},
      };
      for (Object[] c : cases) {
        RecordedAnswers host = new RecordedAnswers();
        ContestAnswers answers = new ContestAnswers(host, f -> failing((BackendException.Kind) c[0]));
        answers.setWritablePath(folder.toString());
        answers.checkInitialDataFromCloud();
        List<Object[]> got = host.take();
        assertEquals(1, got.size());
        Object[] values = (Object[]) got.get(0)[1];
        assertEquals(c[1], values[0]);
        assertSameTypes(ContestAnswers.emptyRecords(), values);
      }
      // No writable folder yet: nothing is open, so the start cannot go on.
      RecordedAnswers host = new RecordedAnswers();
      new ContestAnswers(host, f -> failing(BackendException.Kind.FAILURE)).checkInitialDataFromCloud();
      assertEquals(ContestAnswers.STATUS_CONNECTION_ERROR, ((Object[]) host.take().get(0)[1])[0]);
    } finally {
      KillTrials.deleteTree(folder);
    }
  }

  @Test
  void aSuccessfulStartOfDayAnswerHasTheTypesOfTheEntryPoint() throws Exception {
    try (ServiceFixture service = new ServiceFixture("2026-03-10T06:30:00Z")) {
      service.answers.saveParseUser("Asha", "1");
      service.host.take();
      service.answers.checkInitialDataFromCloud();
      Object[] values = (Object[]) service.host.take().get(0)[1];
      assertSameTypes(ContestAnswers.emptyRecords(), values);
      assertEquals(48, values[0]);
    }
  }

  static void assertSameTypes(Object[] expected, Object[] actual) {
    assertEquals(35, actual.length);
    for (int i = 0; i < expected.length; ++i) {
      assertInstanceOf(expected[i].getClass(), actual[i], "value " + (i + 1));
    }
  }

  @Test
  void theTimeAskedBeforeTheFolderIsKnownComesFromTheServiceClock() {
    RecordedAnswers host = new RecordedAnswers();
    ServiceClock.Manual clock = new ServiceClock.Manual(1773124200000L);
    new ContestAnswers(host, f -> failing(BackendException.Kind.FAILURE), clock).getTime();
    List<Object[]> got = host.take();
    assertEquals("setNetworkTime", got.get(0)[0]);
    assertEquals("1773124200000", got.get(0)[1]);
  }

  @Test
  void everySubmissionGetsOneAnswerAndOnlyTheAcceptedOnesCount() throws Exception {
    float[] scores = {0, 1.5f, 250, -1, -0.0f, Float.NaN, Float.POSITIVE_INFINITY, Float.NEGATIVE_INFINITY,
        Float.MAX_VALUE, 99_999_999f, 1e-30f};
    String[] names = {"Asha", "", null, "x".repeat(64), "x".repeat(65), "\u0000\uD83C\uDFB2 '; --"};
    int[] rooms = {-2, -1, 0, 2, 3, Integer.MIN_VALUE};
    Random random = new Random(8);
    try (ServiceFixture service = new ServiceFixture("2026-03-10T06:30:00Z")) {
      service.answers.saveParseUser("Asha", "1");
      service.host.take();
      double expected = 0;
      for (int i = 0; i < 400; ++i) {
        float score = scores[random.nextInt(scores.length)];
        String name = names[random.nextInt(names.length)];
        int room = rooms[random.nextInt(rooms.length)];
        String tag = random.nextBoolean() ? "updateScoreAfterSession" : "t".repeat(100);
        service.answers.updateUserScores(score, score, 0, 0, 1, 1, name, "1", 0, tag, 0, room, null);
        List<Object[]> got = service.host.take();
        assertEquals(1, got.size());
        boolean valid = Float.isFinite(score) && score >= 0 && score <= 100_000_000f
            && (name == null || name.length() <= 64) && room >= -1 && room <= 2;
        assertEquals(valid ? 46 : 45, got.get(0)[1], score + " " + name + " " + room);
        assertEquals(tag.substring(0, Math.min(64, tag.length())), got.get(0)[2]);
        if (valid) expected += score;
      }
      service.answers.updateUserScores(0, 0, 0, 0, 0, 0, "Asha", "1", 0, "updateUserData", 0, 0, "");
      Object[] last = service.host.take().get(0);
      double monthly = Double.parseDouble(JsonParser.parseString((String) last[4]).getAsJsonObject()
          .getAsJsonArray("UpdatedUserScore").get(0).getAsJsonObject().get("MONTHLY_SCORE").getAsString());
      assertEquals(expected, monthly, 1e-6 * Math.max(1, expected));
    }
  }

  @Test
  void numberTextsHaveNoExponentAndNoTrailingZeros() {
    String[][] cases = {{"0", "0"}, {"7", "7"}, {"1200.5", "1200.5"}, {"1.0E8", "100000000"}, {"0.25", "0.25"},
        {"123456789012", "123456789012"}};
    for (String[] c : cases) assertEquals(c[1], ContestAnswers.plain(Double.parseDouble(c[0])), c[0]);
  }

  @Test
  void theClientStateFileKeepsOnlyValidIds() throws Exception {
    Path folder = Files.createTempDirectory("client-state");
    try {
      String[][] cases = {
        {"{\"installationId\":\"abcDEF1234\",\"userId\":\"XYZ987abcd\"}", "abcDEF1234", "XYZ987abcd"},
        {"{\"installationId\":\"../../etc\",\"userId\":\"short\"}", "", ""},
        {"{\"userId\":[1,2]}", "", ""},
        {"not json at all", "", ""},
        {"[" + "[".repeat(5000), "", ""},
      };
      for (String[] c : cases) {
        Files.writeString(folder.resolve(ClientState.FILE_NAME), c[0]);
        ClientState state = ClientState.load(folder);
        assertEquals(c[1], state.installationId, c[0]);
        assertEquals(c[2], state.userId, c[0]);
      }
      ClientState state = ClientState.load(folder);
      state.userId = "XYZ987abcd";
      state.save();
      assertEquals("XYZ987abcd", ClientState.load(folder).userId);
    } finally {
      KillTrials.deleteTree(folder);
    }
  }

  @Test
  void hostRequestsReturnAtOnceAndRunInOrderOnTheWorkerThread() throws Exception {
    CountDownLatch release = new CountDownLatch(1);
    StringBuilder order = new StringBuilder();
    String[] threads = new String[2];
    ContestRequests slow = (ContestRequests) java.lang.reflect.Proxy.newProxyInstance(
        ContestRequests.class.getClassLoader(), new Class<?>[] {ContestRequests.class}, (proxy, method, args) -> {
          if (method.getName().equals("getTime")) {
            threads[0] = Thread.currentThread().getName();
            release.await(10, TimeUnit.SECONDS);
          }
          if (method.getName().equals("checkBasicDataFromCloud")) threads[1] = Thread.currentThread().getName();
          synchronized (order) {
            order.append(method.getName()).append(' ');
          }
          return method.getReturnType() == String.class ? "" : null;
        });
    ContestService service = new ContestService(slow, () -> {});
    long before = System.nanoTime();
    service.submit(ContestRequests::getTime);
    service.submit(ContestRequests::checkBasicDataFromCloud);
    long took = System.nanoTime() - before;
    assertTrue(took < TimeUnit.SECONDS.toNanos(1), "submitting does not wait for the request");
    synchronized (order) {
      assertEquals("", order.toString());
    }
    release.countDown();
    service.shutdown(10_000);
    assertEquals("getTime checkBasicDataFromCloud ", order.toString());
    assertEquals("contest-service", threads[0]);
    assertEquals(threads[0], threads[1]);
    assertNotEquals(Thread.currentThread().getName(), threads[0]);
  }
}
