package com.quillo.service;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.fail;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import com.google.gson.JsonPrimitive;
import java.lang.reflect.Method;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Duration;
import java.time.Instant;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.TestFactory;

/**
 * Runs the conformance cases (host/conformance/contest-cases.json) against the embedded backend
 * through the answer layer. Each step is a host request with its values, then the answers it must
 * give, in order. "$name" in an expected value binds to the first value seen there and must match
 * it afterwards; "*" matches anything; a JSON text is compared as JSON; numbers as numbers.
 */
class ConformanceTest {
  @TestFactory
  Stream<DynamicTest> conformanceCases() throws Exception {
    Path file = Path.of(System.getProperty("scorvia.test.conformance", "host/conformance/contest-cases.json"));
    JsonObject all = JsonParser.parseString(Files.readString(file)).getAsJsonObject();
    List<DynamicTest> tests = new ArrayList<>();
    for (JsonElement c : all.getAsJsonArray("cases")) {
      JsonObject testCase = c.getAsJsonObject();
      tests.add(DynamicTest.dynamicTest(testCase.get("name").getAsString(), () -> run(testCase)));
    }
    return tests.stream();
  }

  static void run(JsonObject testCase) throws Exception {
    ServiceData data = ServiceData.load();
    if (testCase.has("data")) data = data.with(testCase.getAsJsonObject("data"));
    long seed = testCase.has("seed") ? testCase.get("seed").getAsLong() : 1;
    int rivals = testCase.has("rivals") ? testCase.get("rivals").getAsInt() : 0;
    Map<String, JsonElement> bound = new HashMap<>();
    try (ServiceFixture service = new ServiceFixture(testCase.get("start").getAsString(), data, seed, rivals)) {
      service.host.take();
      int stepNumber = 0;
      for (JsonElement s : testCase.getAsJsonArray("steps")) {
        JsonObject step = s.getAsJsonObject();
        String where = testCase.get("name").getAsString() + ", step " + (++stepNumber);
        if (step.has("at")) service.clock.set(Instant.parse(step.get("at").getAsString()).toEpochMilli());
        if (step.has("advance")) service.clock.advance(Duration.parse(step.get("advance").getAsString()).toMillis());
        if (step.has("restart")) service.restart();
        if (step.has("call")) call(service.answers, step.get("call").getAsString(), step.getAsJsonArray("args"));
        JsonArray expected = step.has("expect") ? step.getAsJsonArray("expect") : new JsonArray();
        List<Object[]> actual = service.host.take();
        if (step.has("call") || step.has("restart") || step.has("expect")) {
          check(where, expected, actual, bound);
        }
      }
    }
  }

  static void call(ContestRequests requests, String name, JsonArray args) throws Exception {
    int count = args == null ? 0 : args.size();
    for (Method m : ContestRequests.class.getMethods()) {
      if (!m.getName().equals(name) || m.getParameterCount() != count) continue;
      Class<?>[] types = m.getParameterTypes();
      Object[] values = new Object[count];
      for (int i = 0; i < count; ++i) values[i] = value(types[i], args.get(i));
      m.invoke(requests, values);
      return;
    }
    fail("no request " + name + " with " + count + " values");
  }

  static Object value(Class<?> type, JsonElement e) {
    if (e.isJsonNull()) return null;
    if (type == String.class) return e.getAsString();
    if (type == int.class) return e.getAsInt();
    if (type == boolean.class) return e.getAsBoolean();
    String text = e.getAsString();  // "NaN" and "Infinity" as texts
    return Float.parseFloat(text);
  }

  static void check(String where, JsonArray expected, List<Object[]> actual, Map<String, JsonElement> bound) {
    String shown = where + "; answers were:\n" + RecordedAnswers.show(actual);
    assertEquals(expected.size(), actual.size(), "number of answers at " + shown);
    for (int i = 0; i < expected.size(); ++i) {
      Object[] answer = actual.get(i);
      JsonElement e = expected.get(i);
      if (e.isJsonArray()) {
        JsonArray want = e.getAsJsonArray();
        assertEquals(want.get(0).getAsString(), answer[0], "answer " + (i + 1) + " at " + shown);
        assertEquals(want.size(), answer.length, "values of answer " + (i + 1) + " at " + shown);
        for (int k = 1; k < want.size(); ++k) match(want.get(k), answer[k], bound, "value " + k + " of answer " + (i + 1) + " at " + shown);
      } else {
        // {"answer": name, "values": {"1": ..., "26": ...}}: only the listed values of a long answer
        JsonObject want = e.getAsJsonObject();
        assertEquals(want.get("answer").getAsString(), answer[0], "answer " + (i + 1) + " at " + shown);
        Object[] values = (Object[]) answer[1];
        for (Map.Entry<String, JsonElement> v : want.getAsJsonObject("values").entrySet()) {
          int k = Integer.parseInt(v.getKey());
          match(v.getValue(), values[k - 1], bound, "value " + k + " of answer " + (i + 1) + " at " + shown);
        }
      }
    }
  }

  static void match(JsonElement want, Object actual, Map<String, JsonElement> bound, String where) {
    matchJson(want, toJson(want, actual), bound, where);
  }

  /** The actual value as JSON: a text that the expectation wants as JSON is parsed. */
  static JsonElement toJson(JsonElement want, Object actual) {
    if (actual instanceof String) {
      String text = (String) actual;
      if ((want.isJsonObject() || want.isJsonArray()) && !text.isEmpty()) {
        try {
          return JsonParser.parseString(text);
        } catch (RuntimeException e) {
          return new JsonPrimitive(text);
        }
      }
      return new JsonPrimitive(text);
    }
    if (actual instanceof Boolean) return new JsonPrimitive((Boolean) actual);
    if (actual instanceof Number) return new JsonPrimitive((Number) actual);
    return com.google.gson.JsonNull.INSTANCE;
  }

  static void matchJson(JsonElement want, JsonElement got, Map<String, JsonElement> bound, String where) {
    if (want.isJsonPrimitive() && want.getAsJsonPrimitive().isString()) {
      String w = want.getAsString();
      if (w.equals("*")) return;
      if (w.startsWith("$") && w.length() > 1) {
        JsonElement earlier = bound.putIfAbsent(w, got);
        if (earlier != null) assertEquals(earlier, got, where + " (" + w + ")");
        return;
      }
    }
    if (want.isJsonObject()) {
      if (!got.isJsonObject()) fail(where + ": wanted " + want + ", got " + got);
      JsonObject w = want.getAsJsonObject();
      JsonObject g = got.getAsJsonObject();
      assertEquals(w.keySet(), g.keySet(), where + ": members of " + got);
      for (String key : w.keySet()) matchJson(w.get(key), g.get(key), bound, where + "." + key);
      return;
    }
    if (want.isJsonArray()) {
      if (!got.isJsonArray()) fail(where + ": wanted " + want + ", got " + got);
      JsonArray w = want.getAsJsonArray();
      JsonArray g = got.getAsJsonArray();
      assertEquals(w.size(), g.size(), where + ": length of " + got);
      for (int i = 0; i < w.size(); ++i) matchJson(w.get(i), g.get(i), bound, where + "[" + i + "]");
      return;
    }
    if (want.isJsonPrimitive() && want.getAsJsonPrimitive().isNumber() && got.isJsonPrimitive()
        && got.getAsJsonPrimitive().isNumber()) {
      assertEquals(want.getAsDouble(), got.getAsDouble(), 1e-6, where);
      return;
    }
    assertEquals(want, got, where);
  }
}
