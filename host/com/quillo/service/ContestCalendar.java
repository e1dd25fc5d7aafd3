package com.quillo.service;

import java.time.Instant;
import java.time.LocalDate;
import java.time.ZoneId;
import java.time.ZonedDateTime;
import java.time.temporal.ChronoUnit;

/**
 * Contest day and month numbers. Day 1 is the contest's first calendar day in the contest's
 * time zone and every local midnight starts the next day; month 1 is the calendar month of the
 * first day. Moments before the start count as day 1 and month 1.
 */
public final class ContestCalendar {
  private final LocalDate start;
  private final ZoneId zone;

  public ContestCalendar(LocalDate start, ZoneId zone) {
    this.start = start;
    this.zone = zone;
  }

  public LocalDate date(long millis) {
    return Instant.ofEpochMilli(millis).atZone(zone).toLocalDate();
  }

  public int day(long millis) {
    long days = ChronoUnit.DAYS.between(start, date(millis));
    return (int) Math.max(1, Math.min(Integer.MAX_VALUE, days + 1));
  }

  public int month(long millis) {
    return monthOfDate(date(millis));
  }

  public int monthOfDay(int day) {
    return monthOfDate(dateOfDay(day));
  }

  public LocalDate dateOfDay(int day) {
    return start.plusDays(day - 1L);
  }

  /** The first millisecond of a contest day. */
  public long dayStartMillis(int day) {
    return dateOfDay(day).atStartOfDay(zone).toInstant().toEpochMilli();
  }

  /** The first contest day of a contest month (day 1 for the first month). */
  public int firstDayOfMonth(int month) {
    LocalDate first = start.withDayOfMonth(1).plusMonths(month - 1L);
    return (int) Math.max(1, ChronoUnit.DAYS.between(start, first) + 1);
  }

  public ZonedDateTime zoned(long millis) {
    return Instant.ofEpochMilli(millis).atZone(zone);
  }

  private int monthOfDate(LocalDate date) {
    long months = (date.getYear() - start.getYear()) * 12L + date.getMonthValue() - start.getMonthValue();
    return (int) Math.max(1, months + 1);
  }
}
