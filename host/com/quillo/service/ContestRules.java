package com.quillo.service;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import java.time.LocalDate;
import java.util.ArrayList;
import java.util.List;

/**
 * The contest's rules that do not depend on how records are stored: level from the monthly
 * total, the day's lucky numbers, the schedule records of the coming days, the simulated
 * rivals' totals and the bounds of what a player may send. host/README.md states them in words.
 */
public final class ContestRules {
  public static final int MAX_NAME = 64;
  public static final int MAX_CONTACT = 32;
  public static final int MAX_OPERATOR = 64;
  public static final int MAX_DATE_TEXT = 32;
  public static final int DEFAULT_NEARER_ROWS = 5;
  public static final int MAX_NEARER_ROWS = 50;
  public static final int TOP_ROWS = 11;
  public static final int DEFAULT_LIST_ROWS = 100;
  public static final int MAX_LIST_ROWS = 1000;
  public static final long ONLINE_MILLIS = 5 * 60_000L;
  static final long DAY_MILLIS = 86_400_000L;

  public final ServiceData data;
  public final ContestCalendar calendar;
  public final long seed;
  public final int rivalsPerRoom;

  public ContestRules(ServiceData data, long seed, int rivalsPerRoom) {
    this.data = data;
    this.calendar = new ContestCalendar(data.contestStart, data.zone);
    this.seed = seed;
    this.rivalsPerRoom = rivalsPerRoom;
  }

  /** The level table rule the game applies too: 1 + LEVEL_UP of the first threshold reached. */
  public int level(double monthlyTotal) {
    JsonArray levels = data.array("levels");
    if (levels.size() == 0) return 1;
    JsonObject last = levels.get(levels.size() - 1).getAsJsonObject();
    if (monthlyTotal > last.get("LEVEL_EXP").getAsDouble()) return last.get("LEVEL_UP").getAsInt() + 1;
    for (JsonElement e : levels) {
      JsonObject row = e.getAsJsonObject();
      if (monthlyTotal <= row.get("LEVEL_EXP").getAsDouble()) return row.get("LEVEL_UP").getAsInt() + 1;
    }
    return 1;
  }

  /** The day's lucky numbers: distinct four-digit numbers drawn from the seed and the day. */
  public List<Integer> luckyNumbers(int day) {
    int count = Math.max(0, Math.min(20, data.integer("luckyNumbersPerDay")));
    SplitMix64 draw = SplitMix64.of(seed, 'L', day);
    List<Integer> numbers = new ArrayList<>();
    while (numbers.size() < count) {
      int n = 1000 + draw.nextInt(9000);
      if (!numbers.contains(n)) numbers.add(n);
    }
    return numbers;
  }

  /** Whether the last four digits of a total ("%.0f") are one of the day's lucky numbers. */
  public boolean isLucky(double total, int day) {
    String s = String.format("%.0f", total);
    if (s.length() < 4) return false;
    String last = s.substring(s.length() - 4);
    for (int n : luckyNumbers(day)) {
      if (Integer.toString(n).equals(last)) return true;
    }
    return false;
  }

  /** The game's schedule records ("SCORVIA_SCHEDULES") for today and the next days. */
  public JsonObject schedules(long nowMillis) {
    JsonObject schedule = data.object("schedule");
    JsonObject daily = schedule.has("daily") ? schedule.getAsJsonObject("daily") : new JsonObject();
    int ahead = schedule.has("daysAhead") ? Math.max(0, Math.min(14, schedule.get("daysAhead").getAsInt())) : 0;
    JsonArray festivals = schedule.has("festivals") ? schedule.getAsJsonArray("festivals") : new JsonArray();
    LocalDate today = calendar.date(nowMillis);
    JsonArray records = new JsonArray();
    for (int i = 0; i <= ahead; ++i) {
      String date = today.plusDays(i).toString();
      JsonObject record = daily.deepCopy();
      record.addProperty("Date", date);
      record.addProperty("FestivalTrue", "No");
      record.addProperty("FestivalScoreX", 0);
      record.addProperty("FestivalText", "");
      for (JsonElement f : festivals) {
        JsonObject festival = f.getAsJsonObject();
        if (festival.get("Date").getAsString().equals(date)) {
          record.addProperty("FestivalTrue", "Yes");
          record.add("FestivalScoreX", festival.get("FestivalScoreX"));
          record.add("FestivalText", festival.get("FestivalText"));
        }
      }
      records.add(record);
    }
    JsonObject answer = new JsonObject();
    answer.add("SCORVIA_SCHEDULES", records);
    return answer;
  }

  public boolean isValidRoom(int room) {
    return room >= -1 && room < data.roomCount();
  }

  public double maxSubmission() {
    return data.number("maxScorePerSubmission");
  }

  // ---- the simulated rivals ----

  /** A rival's identity: a reproducible object id and a name. */
  public String rivalId(int room, int index) {
    return ObjectIds.fromSequence(SplitMix64.of(seed, 'I', room, index));
  }

  public String rivalName(int room, int index) {
    JsonArray names = data.object("rivals").getAsJsonArray("names");
    SplitMix64 s = SplitMix64.of(seed, 'N', room, index);
    return names.get(s.nextInt(names.size())).getAsString() + " " + (char) ('A' + s.nextInt(26)) + ".";
  }

  /** What a rival has played on a contest day up to a moment: its total and its last session. */
  public static final class RivalDay {
    public final double total;
    public final int sessions;
    public final long lastSessionMillis;

    RivalDay(double total, int sessions, long lastSessionMillis) {
      this.total = total;
      this.sessions = sessions;
      this.lastSessionMillis = lastSessionMillis;
    }
  }

  /**
   * A rival plays on four days of five; on such a day it plays 1 .. sessionsPerDayMax sessions at
   * drawn moments of the day, each scoring a drawn amount scaled by the rival's skill (50 .. 150
   * percent). Its total at a moment is the sum of the sessions played before it.
   */
  public RivalDay rivalDay(int room, int index, int day, long untilMillis) {
    JsonObject model = data.object("rivals");
    int maxSessions = model.get("sessionsPerDayMax").getAsInt();
    int min = model.get("sessionScoreMin").getAsInt();
    int max = model.get("sessionScoreMax").getAsInt();
    int skill = 50 + SplitMix64.of(seed, 'S', room, index).nextInt(101);
    SplitMix64 s = SplitMix64.of(seed, 'D', room, index, day);
    long dayStart = calendar.dayStartMillis(day);
    if (s.nextInt(5) == 0) return new RivalDay(0, 0, 0);
    int sessions = 1 + s.nextInt(maxSessions);
    double total = 0;
    int played = 0;
    long last = 0;
    for (int i = 0; i < sessions; ++i) {
      long at = dayStart + s.nextInt((int) DAY_MILLIS);
      long score = (long) (min + s.nextInt(max - min + 1)) * skill / 100;
      if (at <= untilMillis) {
        total += score;
        ++played;
        last = Math.max(last, at);
      }
    }
    return new RivalDay(total, played, last);
  }

  /** A rival's monthly total up to a moment: its days of that month so far. */
  public double rivalMonthTotal(int room, int index, int month, long untilMillis) {
    int today = calendar.day(untilMillis);
    double total = 0;
    for (int d = calendar.firstDayOfMonth(month); d <= today && calendar.monthOfDay(d) == month; ++d) {
      total += rivalDay(room, index, d, untilMillis).total;
    }
    return total;
  }
}
