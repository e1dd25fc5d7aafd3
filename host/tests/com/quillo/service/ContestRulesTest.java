package com.quillo.service;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.google.gson.JsonParser;
import java.time.Instant;
import java.util.HashSet;
import java.util.List;
import org.junit.jupiter.api.Test;

class ContestRulesTest {
  @Test
  void levelsFollowTheTableAsTheGameReadsIt() {
    ServiceData data = ServiceData.load().with(JsonParser.parseString(
        "{\"levels\":[{\"LEVEL_EXP\":1000,\"LEVEL_UP\":1},{\"LEVEL_EXP\":5000,\"LEVEL_UP\":2}]}").getAsJsonObject());
    ContestRules rules = new ContestRules(data, 1, 0);
    double[][] cases = {{0, 2}, {1000, 2}, {1000.5, 3}, {5000, 3}, {5001, 3}, {1e9, 3}};
    for (double[] c : cases) assertEquals((int) c[1], rules.level(c[0]), "monthly total " + c[0]);
    ContestRules empty = new ContestRules(ServiceData.load().with(JsonParser.parseString("{\"levels\":[]}")
        .getAsJsonObject()), 1, 0);
    assertEquals(1, empty.level(123));
  }

  @Test
  void luckyNumbersAreFourDigitsDistinctAndFixedBySeedAndDay() {
    ContestRules rules = new ContestRules(ServiceData.load(), 9, 0);
    List<Integer> today = rules.luckyNumbers(69);
    assertEquals(5, new HashSet<>(today).size());
    for (int n : today) assertTrue(n >= 1000 && n <= 9999, Integer.toString(n));
    assertEquals(today, new ContestRules(ServiceData.load(), 9, 0).luckyNumbers(69));
    assertNotEquals(today, rules.luckyNumbers(70));
    int lucky = today.get(0);
    assertTrue(rules.isLucky(120000 + lucky, 69));
    assertTrue(!rules.isLucky(lucky % 1000, 69), "fewer than four digits never match");
  }

  @Test
  void contestDaysAndMonthsTurnAtMidnightOfTheContestZone() {
    ContestCalendar calendar = new ContestRules(ServiceData.load(), 1, 0).calendar;
    Object[][] cases = {
      {"2025-12-31T12:00:00Z", 1, 1},  // before the start
      {"2026-01-01T00:00:00Z", 1, 1},
      {"2026-01-31T18:29:59Z", 31, 1},
      {"2026-01-31T18:30:00Z", 32, 2},
      {"2026-12-31T18:30:00Z", 366, 13},
    };
    for (Object[] c : cases) {
      long millis = Instant.parse((String) c[0]).toEpochMilli();
      assertEquals(c[1], calendar.day(millis), (String) c[0]);
      assertEquals(c[2], calendar.month(millis), (String) c[0]);
    }
    assertEquals(32, calendar.firstDayOfMonth(2));
    assertEquals(Instant.parse("2026-01-31T18:30:00Z").toEpochMilli(), calendar.dayStartMillis(32));
  }

  @Test
  void aRivalsTotalOnlyGrowsDuringItsDay() {
    ContestRules rules = new ContestRules(ServiceData.load(), 3, 10);
    long start = rules.calendar.dayStartMillis(69);
    for (int rival = 0; rival < 10; ++rival) {
      double before = -1;
      for (long t = start; t < start + ContestRules.DAY_MILLIS; t += 3_600_000L) {
        double total = rules.rivalDay(0, rival, 69, t).total;
        assertTrue(total >= before);
        before = total;
      }
      assertTrue(rules.rivalDay(0, rival, 69, start + ContestRules.DAY_MILLIS).total >= before);
    }
  }

  @Test
  void badSettingsFallBackToTheirDefaults() {
    ServiceSettings s = new ServiceSettings("embedded", 5, 1_000_000, null, Double.NaN, false);
    assertEquals(ServiceSettings.MAX_RIVALS, s.rivalsPerRoom);
    assertEquals(1.0, s.clockSpeed);
    assertEquals(0, new ServiceSettings("off", 5, -3, null, -2, false).rivalsPerRoom);
    assertTrue(!new ServiceSettings("OFF", 5, 0, null, 1, false).enabled());
    ServiceClock fast = ServiceClock.fixedStart(Instant.parse("2026-03-10T18:29:00Z"), 1000);
    assertTrue(fast.nowMillis() >= Instant.parse("2026-03-10T18:29:00Z").toEpochMilli());
  }
}
