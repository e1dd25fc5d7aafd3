'use strict';
// The contest's rules that do not depend on how records are stored, drawn exactly as the host's
// embedded service draws them (host/README.md states the rules; the host's ContestRules,
// ContestCalendar and SplitMix64 are the other home of the same numbers).

const fs = require('fs');
const path = require('path');

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';
const ID_LENGTH = 10;
const DAY_MILLIS = 86400000;

const LIMITS = {
  MAX_NAME: 64,
  MAX_CONTACT: 32,
  MAX_OPERATOR: 64,
  MAX_DATE_TEXT: 32,
  DEFAULT_NEARER_ROWS: 5,
  MAX_NEARER_ROWS: 50,
  TOP_ROWS: 11,
  DEFAULT_LIST_ROWS: 100,
  MAX_LIST_ROWS: 1000,
  ONLINE_MILLIS: 5 * 60000,
  MAX_RIVALS: 5000,
};

// ---- the seeded sequence (SplitMix64 on unsigned 64-bit numbers) ----

const MASK = (1n << 64n) - 1n;

class SplitMix64 {
  constructor(seed) {
    this.state = BigInt.asUintN(64, BigInt(seed));
  }

  static of(seed, ...keys) {
    let s = new SplitMix64(seed);
    for (const k of keys) s = new SplitMix64(s.nextLong() ^ BigInt.asUintN(64, BigInt(key(k))));
    return s;
  }

  nextLong() {
    this.state = (this.state + 0x9e3779b97f4a7c15n) & MASK;
    let z = this.state;
    z = ((z ^ (z >> 30n)) * 0xbf58476d1ce4e5b9n) & MASK;
    z = ((z ^ (z >> 27n)) * 0x94d049bb133111ebn) & MASK;
    return z ^ (z >> 31n);
  }

  nextInt(n) {
    return Number(this.nextLong() % BigInt(n));
  }
}

// A key is a number or a one-letter purpose, as the host's sequences take a char.
function key(k) {
  return typeof k === 'string' ? k.charCodeAt(0) : k;
}

function idFromSequence(sequence) {
  let id = '';
  for (let i = 0; i < ID_LENGTH; ++i) id += ALPHABET[sequence.nextInt(ALPHABET.length)];
  return id;
}

function newId() {
  const bytes = require('crypto').randomBytes(ID_LENGTH * 2);
  let id = '';
  // 248 is the largest multiple of 62 below 256: rejection keeps the letters uniform.
  for (let i = 0; i < bytes.length && id.length < ID_LENGTH; ++i) {
    if (bytes[i] < 248) id += ALPHABET[bytes[i] % ALPHABET.length];
  }
  return id.length === ID_LENGTH ? id : newId();
}

function isValidId(id) {
  if (typeof id !== 'string' || id.length !== ID_LENGTH) return false;
  for (const c of id) if (ALPHABET.indexOf(c) < 0) return false;
  return true;
}

// ---- contest days and months in the contest's time zone ----

class Calendar {
  constructor(startDate, zone) {
    this.start = parseDate(startDate);
    this.zone = zone;
    this.format = new Intl.DateTimeFormat('en-CA', {
      timeZone: zone, year: 'numeric', month: '2-digit', day: '2-digit',
      hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23',
    });
  }

  // The local date of a moment as {y, m, d} (m from 1).
  date(millis) {
    const p = this.parts(millis);
    return {y: p.year, m: p.month, d: p.day};
  }

  day(millis) {
    const days = Math.round((utcDays(this.date(millis)) - utcDays(this.start)));
    return Math.max(1, days + 1);
  }

  month(millis) {
    return this.monthOfDate(this.date(millis));
  }

  monthOfDay(day) {
    return this.monthOfDate(this.dateOfDay(day));
  }

  dateOfDay(day) {
    const t = new Date((utcDays(this.start) + day - 1) * DAY_MILLIS);
    return {y: t.getUTCFullYear(), m: t.getUTCMonth() + 1, d: t.getUTCDate()};
  }

  // The first millisecond of a contest day: local midnight of its date.
  dayStartMillis(day) {
    const midnightUtc = utcDays(this.dateOfDay(day)) * DAY_MILLIS;
    let guess = midnightUtc - this.offset(midnightUtc);
    guess = midnightUtc - this.offset(guess);
    return guess;
  }

  firstDayOfMonth(month) {
    const total = this.start.y * 12 + (this.start.m - 1) + (month - 1);
    const first = {y: Math.floor(total / 12), m: (total % 12) + 1, d: 1};
    return Math.max(1, utcDays(first) - utcDays(this.start) + 1);
  }

  monthOfDate(date) {
    const months = (date.y - this.start.y) * 12 + date.m - this.start.m;
    return Math.max(1, months + 1);
  }

  isoDate(date) {
    const pad = (n, w) => String(n).padStart(w, '0');
    return `${pad(date.y, 4)}-${pad(date.m, 2)}-${pad(date.d, 2)}`;
  }

  addDays(date, n) {
    const t = new Date((utcDays(date) + n) * DAY_MILLIS);
    return {y: t.getUTCFullYear(), m: t.getUTCMonth() + 1, d: t.getUTCDate()};
  }

  parts(millis) {
    const out = {};
    for (const p of this.format.formatToParts(new Date(millis))) {
      if (p.type !== 'literal') out[p.type] = Number(p.value);
    }
    return out;
  }

  // How far the zone's local time is ahead of UTC at a moment, in milliseconds.
  offset(millis) {
    const p = this.parts(millis);
    const local = Date.UTC(p.year, p.month - 1, p.day, p.hour, p.minute, p.second);
    return local - Math.floor(millis / 1000) * 1000;
  }
}

function parseDate(text) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (!m) throw new Error(`not a date: ${text}`);
  return {y: Number(m[1]), m: Number(m[2]), d: Number(m[3])};
}

function utcDays(date) {
  return Date.UTC(date.y, date.m - 1, date.d) / DAY_MILLIS;
}

// ---- the service's data file ----

const DATA_FILE = process.env.SCORVIA_SERVICE_DATA ||
    path.join(__dirname, '..', '..', 'host', 'service', 'contest-service.json');

function loadData() {
  return JSON.parse(fs.readFileSync(DATA_FILE, 'utf8'));
}

class Rules {
  constructor(data, seed, rivalsPerRoom) {
    this.data = data;
    this.calendar = new Calendar(data.contestStart, data.timeZone);
    this.seed = BigInt(seed);
    this.rivalsPerRoom = Math.max(0, Math.min(LIMITS.MAX_RIVALS, Math.trunc(rivalsPerRoom) || 0));
  }

  roomCount() {
    return Math.max(1, Array.isArray(this.data.roomWeights) ? this.data.roomWeights.length : 0);
  }

  isValidRoom(room) {
    return room >= -1 && room < this.roomCount();
  }

  level(monthlyTotal) {
    const levels = this.data.levels || [];
    if (levels.length === 0) return 1;
    const last = levels[levels.length - 1];
    if (monthlyTotal > last.LEVEL_EXP) return last.LEVEL_UP + 1;
    for (const row of levels) {
      if (monthlyTotal <= row.LEVEL_EXP) return row.LEVEL_UP + 1;
    }
    return 1;
  }

  luckyNumbers(day) {
    const count = Math.max(0, Math.min(20, Math.trunc(this.data.luckyNumbersPerDay)));
    const draw = SplitMix64.of(this.seed, 'L', day);
    const numbers = [];
    while (numbers.length < count) {
      const n = 1000 + draw.nextInt(9000);
      if (!numbers.includes(n)) numbers.push(n);
    }
    return numbers;
  }

  isLucky(total, day) {
    const s = roundHalfUp(total);
    if (s.length < 4) return false;
    const last = s.substring(s.length - 4);
    return this.luckyNumbers(day).some(n => String(n) === last);
  }

  schedules(nowMillis) {
    const schedule = this.data.schedule || {};
    const daily = schedule.daily || {};
    const ahead = schedule.daysAhead !== undefined ? Math.max(0, Math.min(14, Math.trunc(schedule.daysAhead))) : 0;
    const festivals = schedule.festivals || [];
    const today = this.calendar.date(nowMillis);
    const records = [];
    for (let i = 0; i <= ahead; ++i) {
      const date = this.calendar.isoDate(this.calendar.addDays(today, i));
      const record = Object.assign(JSON.parse(JSON.stringify(daily)),
          {Date: date, FestivalTrue: 'No', FestivalScoreX: 0, FestivalText: ''});
      for (const f of festivals) {
        if (f.Date === date) Object.assign(record, {FestivalTrue: 'Yes', FestivalScoreX: f.FestivalScoreX, FestivalText: f.FestivalText});
      }
      records.push(record);
    }
    return {SCORVIA_SCHEDULES: records};
  }

  // ---- the simulated rivals ----

  rivalId(room, index) {
    return idFromSequence(SplitMix64.of(this.seed, 'I', room, index));
  }

  rivalName(room, index) {
    const names = this.data.rivals.names;
    const s = SplitMix64.of(this.seed, 'N', room, index);
    return `${names[s.nextInt(names.length)]} ${String.fromCharCode(65 + s.nextInt(26))}.`;
  }

  // What a rival has played on a contest day up to a moment (see the host's ContestRules).
  rivalDay(room, index, day, untilMillis) {
    const model = this.data.rivals;
    const min = model.sessionScoreMin;
    const max = model.sessionScoreMax;
    const skill = 50 + SplitMix64.of(this.seed, 'S', room, index).nextInt(101);
    const s = SplitMix64.of(this.seed, 'D', room, index, day);
    const dayStart = this.calendar.dayStartMillis(day);
    if (s.nextInt(5) === 0) return {total: 0, sessions: 0, last: 0};
    const sessions = 1 + s.nextInt(model.sessionsPerDayMax);
    let total = 0;
    let played = 0;
    let last = 0;
    for (let i = 0; i < sessions; ++i) {
      const at = dayStart + s.nextInt(DAY_MILLIS);
      const score = Math.floor((min + s.nextInt(max - min + 1)) * skill / 100);
      if (at <= untilMillis) {
        total += score;
        ++played;
        last = Math.max(last, at);
      }
    }
    return {total, sessions: played, last};
  }

  rivalMonthTotal(room, index, month, untilMillis) {
    const today = this.calendar.day(untilMillis);
    let total = 0;
    for (let d = this.calendar.firstDayOfMonth(month); d <= today && this.calendar.monthOfDay(d) === month; ++d) {
      total += this.rivalDay(room, index, d, untilMillis).total;
    }
    return total;
  }
}

// "%.0f" as the host formats a total: halves round away from zero.
function roundHalfUp(value) {
  const r = Math.sign(value) * Math.floor(Math.abs(value) + 0.5);
  return r.toLocaleString('en-US', {useGrouping: false, maximumFractionDigits: 0});
}

module.exports = {LIMITS, SplitMix64, Calendar, Rules, loadData, newId, isValidId, idFromSequence, ID_LENGTH};
