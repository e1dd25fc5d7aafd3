'use strict';
// The contest's server functions as cloud code: the same calls, payloads and answers as the
// host's embedded service, by the rules in host/README.md. Every class is closed to clients;
// only these functions read and write records, with the master key. Any number of server
// instances may run on one database: what must happen once (seeding rivals, settling a day's
// winners) is made safe by unique keys, and a create that races on a unique key is retried.

const {LIMITS, SplitMix64, Rules, loadData, newId, idFromSequence} = require('./rules');
const {Payload, CODES, refuse, notFound} = require('./payload');

Parse.allowCustomObjectId = true;

const M = {useMasterKey: true};
const INT_MAX = 2147483647;
const RIVAL_TICK_MILLIS = 60000;
const DUPLICATE = 137;  // Parse.Error.DUPLICATE_VALUE
const CLASSES = ['Meta', 'Installation', 'Player', 'DailyScore', 'MonthlyScore', 'DailyRankBucket', 'MonthlyRankBucket',
  'Winner', 'LuckyWinner', 'RechargeClaim'];

// ---- settings: from the environment, or (test hooks on) from the store, set by configureService ----

const TEST_HOOKS = process.env.SCORVIA_SERVER_TEST_HOOKS === '1';
const baseData = loadData();

function envNumber(name, fallback) {
  const v = Number(process.env[name]);
  return process.env[name] !== undefined && process.env[name] !== '' && Number.isFinite(v) ? v : fallback;
}

function envClock() {
  const start = Date.parse(process.env.SCORVIA_SERVICE_CLOCK_START || '');
  const speed = envNumber('SCORVIA_SERVICE_CLOCK_SPEED', 1) > 0 ? envNumber('SCORVIA_SERVICE_CLOCK_SPEED', 1) : 1;
  if (Number.isNaN(start)) return () => Date.now();
  // Every instance runs the same clock: the moment the run began (real time) is a setting too.
  const origin = envNumber('SCORVIA_SERVICE_CLOCK_ORIGIN', Date.now());
  return () => start + Math.floor((Date.now() - origin) * speed);
}

const fixed = {
  rules: new Rules(baseData, BigInt.asIntN(64, BigInt(Math.trunc(envNumber('SCORVIA_SERVICE_SEED', 20260101)))),
      envNumber('SCORVIA_SERVICE_RIVALS', 300)),
  clock: envClock(),
};
let testRules = {key: '', rules: null};

async function context() {
  if (!TEST_HOOKS) return {rules: fixed.rules, now: fixed.clock(), cached: true};
  const row = await new Parse.Query('Meta').equalTo('objectId', 'settings').first(M);
  const text = row ? row.get('value') : '{}';
  const s = JSON.parse(text);
  if (testRules.key !== text) {
    const data = Object.assign(JSON.parse(JSON.stringify(baseData)), s.data || {});
    testRules = {key: text, rules: new Rules(data, BigInt(s.seed || 1), s.rivals || 0)};
  }
  return {rules: testRules.rules, now: s.clock !== undefined && s.clock !== null ? s.clock : Date.now(), cached: false};
}

// ---- small helpers ----

function query(cls, equal) {
  const q = new Parse.Query(cls);
  for (const [k, v] of Object.entries(equal || {})) q.equalTo(k, v);
  return q;
}

function isDuplicate(e) {
  if (!e) return false;
  if (e.code === DUPLICATE) return true;
  return Array.isArray(e.errors) && e.errors.length > 0 && e.errors.every(isDuplicate);
}

// Saves the objects; one whose id another instance has stored already is left as that one stored
// it. saveAll stops at the first refused object, so after a duplicate the objects it has not
// stored yet are saved one at a time.
async function createIgnoringDuplicates(objects) {
  try {
    await Parse.Object.saveAll(objects, M);
  } catch (e) {
    if (!isDuplicate(e)) throw e;
    for (const o of objects) {
      if (!o.dirty()) continue;
      try {
        await o.save(null, M);
      } catch (e2) {
        if (!isDuplicate(e2)) throw e2;
      }
    }
  }
}

async function metaValues(keys) {
  const rows = await new Parse.Query('Meta').containedIn('objectId', keys).limit(keys.length).find(M);
  const out = {};
  for (const r of rows) out[r.id] = r;
  return out;
}

async function setMeta(key, value, existing) {
  let row = existing || await new Parse.Query('Meta').equalTo('objectId', key).first(M);
  if (!row) {
    row = new Parse.Object('Meta');
    row.id = key;
  }
  row.set('value', value);
  try {
    await row.save(null, M);
  } catch (e) {
    if (!isDuplicate(e)) throw e;
    await setMeta(key, value, await new Parse.Query('Meta').equalTo('objectId', key).first(M));
  }
}

async function playerOrNotFound(userId) {
  const user = await query('Player', {objectId: userId, isRival: false}).first(M);
  if (!user) throw notFound(`no user ${userId}`);
  return user;
}

// ---- the clock's work: rivals play on, past days and months are settled ----

// What this process last saw done; with settings from the environment it spares the store a
// look at every call.
const seen = {day: 0, month: 0, rivals: '', tick: -Infinity};
let keepingUp = null;
let keepingUpAt = null;

async function keepUp(ctx) {
  const {rules, now} = ctx;
  const day = rules.calendar.day(now);
  const month = rules.calendar.month(now);
  const wantedRivals = `${rules.seed}:${rules.rivalsPerRoom}:${rules.roomCount()}`;
  const tickDone = rules.rivalsPerRoom === 0 || (now >= seen.tick && now - seen.tick < RIVAL_TICK_MILLIS);
  if (ctx.cached && seen.rivals === wantedRivals && tickDone && seen.day >= day - 1 && seen.month >= month - 1) return;
  // One at a time in this process: a call that arrives meanwhile waits for the one running, and
  // looks again unless that one was for the same moment.
  if (keepingUp) {
    const sameMoment = keepingUpAt === now;
    await keepingUp.catch(() => {});
    return sameMoment ? undefined : keepUp(ctx);
  }
  keepingUpAt = now;
  keepingUp = catchUp(ctx, day, month, wantedRivals).finally(() => {
    keepingUp = null;
  });
  return keepingUp;
}

async function catchUp(ctx, day, month, wantedRivals) {
  const {rules, now} = ctx;
  const meta = await metaValues(['rivals', 'rivalTick', 'settledDay', 'settledMonth']);
  const value = (k, fallback) => (meta[k] ? meta[k].get('value') : fallback);
  if (value('rivals', '') !== wantedRivals) {
    await seedRivals(rules, now);
    await setMeta('rivals', wantedRivals, meta.rivals);
    await setMeta('rivalTick', '0', meta.rivalTick);
    meta.rivalTick = undefined;
  }
  const lastTick = Number(value('rivalTick', '0'));
  const tickDue = rules.rivalsPerRoom > 0 && (now - lastTick >= RIVAL_TICK_MILLIS || now < lastTick);
  const settledDay = Number(value('settledDay', '0'));
  const settledMonth = Number(value('settledMonth', '0'));
  if (day > 1 && settledDay < day - 1) {
    await settle(rules, day - 1, now);
    await setMeta('settledDay', String(day - 1), meta.settledDay);
  }
  if (month > 1 && settledMonth < month - 1) {
    await settleMonth(rules, month - 1, now);
    await setMeta('settledMonth', String(month - 1), meta.settledMonth);
  }
  if (tickDue) {
    await playRivals(rules, day, now);
    await setMeta('rivalTick', String(now));
  }
  seen.day = Math.max(day - 1, settledDay);
  seen.month = Math.max(month - 1, settledMonth);
  seen.rivals = wantedRivals;
  seen.tick = tickDue ? now : lastTick;
}

async function seedRivals(rules, now) {
  const users = [];
  for (let room = 0; room < rules.roomCount(); ++room) {
    for (let i = 0; i < rules.rivalsPerRoom; ++i) {
      const u = new Parse.Object('Player');
      u.id = rules.rivalId(room, i);
      u.set(playerFields({name: rules.rivalName(room, i), room, isRival: true, at: now}));
      users.push(u);
    }
  }
  // Ids are drawn from the seed: a second instance seeding at once makes the same ids and
  // its duplicates are dropped.
  for (let i = 0; i < users.length; i += 500) await createIgnoringDuplicates(users.slice(i, i + 500));
}

function playerFields(f) {
  return Object.assign({
    name: '', contact: '', installationId: '', operator: '', level: 1, rewardAmount: 0, isDailyLuckyWinner: 0,
    freeBoosterUsedCount: 0, friendsCount: 0, room: 0, roomDay: 0, isRival: false, at: 0,
  }, f);
}

// Every rival's daily and monthly totals as they stand at `until` on contest day `day`.
async function playRivals(rules, day, until) {
  const month = rules.calendar.monthOfDay(day);
  for (let room = 0; room < rules.roomCount(); ++room) {
    const ids = [];
    for (let i = 0; i < rules.rivalsPerRoom; ++i) ids.push(rules.rivalId(room, i));
    const [dailies, monthlies] = await Promise.all([
      query('DailyScore', {room, day}).containedIn('userId', ids).limit(ids.length).find(M),
      query('MonthlyScore', {month}).containedIn('userId', ids).limit(ids.length).find(M)]);
    const daily = new Map(dailies.map(r => [r.get('userId'), r]));
    const monthly = new Map(monthlies.map(r => [r.get('userId'), r]));
    const changed = [];
    for (let i = 0; i < rules.rivalsPerRoom; ++i) {
      const id = ids[i];
      const played = rules.rivalDay(room, i, day, until);
      if (played.sessions > 0) {
        const row = daily.get(id) || rivalRow('DailyScore', SplitMix64.of(rules.seed, 'R', room, i, day), {userId: id, room, day});
        if (row.get('total') !== played.total) {
          row.set({total: played.total, sessions: played.sessions, at: played.last});
          changed.push(row);
        }
      }
      const monthTotal = rules.rivalMonthTotal(room, i, month, until);
      if (monthTotal > 0) {
        const row = monthly.get(id) || rivalRow('MonthlyScore', SplitMix64.of(rules.seed, 'M', room, i, month), {userId: id, month, sessions: 0});
        if (row.get('total') !== monthTotal) {
          row.set({total: monthTotal, at: played.last});
          changed.push(row);
        }
      }
    }
    for (let i = 0; i < changed.length; i += 500) await createIgnoringDuplicates(changed.slice(i, i + 500));
  }
}

function rivalRow(cls, sequence, fields) {
  const row = new Parse.Object(cls);
  row.id = idFromSequence(sequence);
  row.set(fields);
  return row;
}

async function settle(rules, day, now) {
  const dayEnd = rules.calendar.dayStartMillis(day + 1) - 1;
  if (rules.rivalsPerRoom > 0) await playRivals(rules, day, dayEnd);
  const listLength = Math.max(1, Math.trunc(rules.data.winnerListLength));
  for (let room = -1; room < rules.roomCount(); ++room) {
    const rows = await query('DailyScore', {room, day}).greaterThan('total', 0)
        .descending('total').addAscending('at').addAscending('userId').limit(listLength).find(M);
    await storeWinners('day', day, room, now, rules.data.dailyWinnerPrize, rows);
  }
}

async function settleMonth(rules, month, now) {
  const lastDay = rules.calendar.firstDayOfMonth(month + 1) - 1;
  if (rules.rivalsPerRoom > 0) await playRivals(rules, lastDay, rules.calendar.dayStartMillis(lastDay + 1) - 1);
  const listLength = Math.max(1, Math.trunc(rules.data.winnerListLength));
  const rows = await query('MonthlyScore', {month}).greaterThan('total', 0)
      .descending('total').addAscending('at').addAscending('userId').limit(listLength).find(M);
  await storeWinners('month', month, 0, now, rules.data.monthlyWinnerPrize, rows);
}

// Positions 1, 2, ...; position 1 gets the prize. Another instance settling the same period at
// once stores the same rows; the unique key on (period, number, room, position) keeps one.
async function storeWinners(period, number, room, now, prize, rows) {
  const winners = rows.map((r, i) => {
    const w = new Parse.Object('Winner');
    w.id = newId();
    w.set({period, number, room, position: i + 1, userId: r.get('userId'), score: r.get('total'),
      amount: i === 0 ? prize : 0, at: now});
    return w;
  });
  for (const w of winners) {
    try {
      await w.save(null, M);
    } catch (e) {
      if (!isDuplicate(e)) throw e;
    }
  }
}

// ---- scores ----

// Adds to the row of a unique key, creating it when it is missing. Two instances may both find
// no row and both create one: the unique index refuses the second, which then adds to the first.
// `found`: the row as a read made beside others found it (undefined: not read yet).
async function addTo(cls, keys, score, sessions, now, found) {
  for (let attempt = 0; ; ++attempt) {
    const row = attempt === 0 && found !== undefined ? found : await query(cls, keys).first(M);
    if (row) {
      row.increment('total', score);
      row.increment('sessions', sessions);
      row.set('at', now);
      await row.save(null, M);
      return row.get('total');
    }
    const created = new Parse.Object(cls);
    created.id = newId();
    created.set(Object.assign({}, keys, {total: score, sessions, at: now}));
    try {
      await created.save(null, M);
      return score;
    } catch (e) {
      if (!isDuplicate(e) || attempt >= 3) throw e;
    }
  }
}

async function updateUserScores(p, ctx) {
  const {rules, now} = ctx;
  const userId = p.objectId('userId');
  const max = rules.data.maxScorePerSubmission;
  const daily = p.number('dailyScore', 0, max);
  const monthly = p.number('monthlyScore', 0, max);
  const dailySession = p.optionalInteger('dailySession', 0, 1, 0);
  const monthlySession = p.optionalInteger('monthlySession', 0, 1, 0);
  const reward = p.optionalNumber('rewardAmount', -1e9, 1e9, 0);
  const name = p.text('name', LIMITS.MAX_NAME);
  const contact = p.text('contact', LIMITS.MAX_CONTACT);
  const operator = p.optionalText('operator', LIMITS.MAX_OPERATOR, '');
  const lucky = p.optionalInteger('isDailyLuckyWinner', 0, 1, 0);
  const freeBoosters = p.optionalNumber('freeBoosterUsedCount', 0, 1e9, 0);
  const room = p.optionalInteger('room', -1, INT_MAX, 0);
  if (!rules.isValidRoom(room)) throw refuse(`no room ${room}`);
  const day = rules.calendar.day(now);
  const month = rules.calendar.month(now);
  // The three reads at once; nothing is written before the player is known.
  const dailyKey = {userId, room, day};
  const monthlyKey = {userId, month};
  const [user, dailyRow, monthlyRow] = await Promise.all([
    query('Player', {objectId: userId, isRival: false}).first(M), query('DailyScore', dailyKey).first(M),
    query('MonthlyScore', monthlyKey).first(M)]);
  if (!user) throw notFound(`no user ${userId}`);
  const [dailyTotal, monthlyTotal] = await Promise.all([
    addTo('DailyScore', dailyKey, daily, dailySession, now, dailyRow || null),
    addTo('MonthlyScore', monthlyKey, monthly, monthlySession, now, monthlyRow || null)]);
  const level = rules.level(monthlyTotal);
  user.set({name, contact, operator, rewardAmount: reward, isDailyLuckyWinner: lucky,
    freeBoosterUsedCount: freeBoosters, room, roomDay: day, level, at: now});
  await user.save(null, M);
  return {daily: dailyTotal, monthly: monthlyTotal, level, day, month};
}

// Where a player stands today: the room of its latest submission and its totals.
async function standing(userId, ctx) {
  const {rules, now} = ctx;
  const day = rules.calendar.day(now);
  const [user, dailies, monthly] = await Promise.all([
    query('Player', {objectId: userId, isRival: false}).first(M),
    query('DailyScore', {userId, day}).limit(1000).find(M),
    query('MonthlyScore', {userId, month: rules.calendar.month(now)}).first(M)]);
  if (!user) throw notFound(`no user ${userId}`);
  const room = user.get('room');
  const here = dailies.find(d => d.get('room') === room);
  return {room, daily: here ? here.get('total') : 0, monthly: monthly ? monthly.get('total') : 0, user};
}

// ---- ranks ----

function dailyQuery(rules, room, now) {
  return query('DailyScore', {room, day: rules.calendar.day(now)});
}

// How many rows of a ranking have a total above `total`: the players of the buckets above its
// bucket (kept by the database's triggers, see migrations/002-rank-buckets.sql) and the rows of
// its own bucket above it.
async function higher(scores, buckets, equal, total) {
  const bucket = Math.floor(Math.sqrt(total));
  // At most one bucket row per whole square root above: a few hundred for the totals of a day.
  const [above, within] = await Promise.all([
    query(buckets, equal).greaterThan('bucket', bucket).select('players').limit(100000).find(M),
    query(scores, equal).greaterThan('total', total).lessThan('total', (bucket + 1) * (bucket + 1)).count(M)]);
  return above.reduce((sum, b) => sum + b.get('players'), 0) + within;
}

function higherDaily(rules, room, now, total) {
  return higher('DailyScore', 'DailyRankBucket', {room, day: rules.calendar.day(now)}, total);
}

async function userRank(p, ctx) {
  const {rules, now} = ctx;
  const userId = p.objectId('userId');
  const period = p.text('period', 16);
  if (period !== 'daily' && period !== 'monthly') throw refuse(`no period ${period}`);
  const st = await standing(userId, ctx);
  const above = period === 'daily'
    ? await higherDaily(rules, st.room, now, st.daily)
    : await higher('MonthlyScore', 'MonthlyRankBucket', {month: rules.calendar.month(now)}, st.monthly);
  return {rank: above + 1, total: period === 'daily' ? st.daily : st.monthly};
}

// Rank rows with the players' names and both totals; `daily` is false for monthly rows.
async function rows(scoreRows, ctx, daily) {
  const {rules, now} = ctx;
  const ids = scoreRows.map(r => r.get('userId'));
  if (ids.length === 0) return [];
  const month = rules.calendar.month(now);
  const [users, monthlies] = await Promise.all([
    new Parse.Query('Player').containedIn('objectId', ids).limit(ids.length).find(M),
    daily ? query('MonthlyScore', {month}).containedIn('userId', ids).limit(ids.length).find(M) : []]);
  const byId = new Map(users.map(u => [u.id, u]));
  const monthlyOf = new Map(monthlies.map(m => [m.get('userId'), m.get('total')]));
  return scoreRows.filter(r => byId.has(r.get('userId'))).map(r => {
    const u = byId.get(r.get('userId'));
    const at = r.get('at');
    const row = {objectId: u.id, name: u.get('name'), installationId: u.get('installationId'),
      friendsCount: u.get('friendsCount')};
    if (daily) row.daily = r.get('total');
    row.monthly = daily ? (monthlyOf.get(u.id) || 0) : r.get('total');
    row.online = now - at <= LIMITS.ONLINE_MILLIS && at <= now;
    return row;
  });
}

function rankInOrder(list, firstRank) {
  let rank = firstRank;
  let previous = null;
  list.forEach((row, i) => {
    const total = row.daily !== undefined ? row.daily : row.monthly;
    if (previous !== null && total < previous) rank = firstRank + i;
    row.rank = rank;
    previous = total;
  });
  return list;
}

function listLength(asked) {
  return asked <= 0 ? LIMITS.DEFAULT_LIST_ROWS : Math.min(asked, LIMITS.MAX_LIST_ROWS);
}

async function rankLists(p, ctx) {
  const {rules, now} = ctx;
  const userId = p.objectId('userId');
  const dailyRows = listLength(p.optionalInteger('dailyRows', -1, INT_MAX, -1));
  const monthlyRows = listLength(p.optionalInteger('monthlyRows', -1, INT_MAX, -1));
  const st = await standing(userId, ctx);
  const [daily, monthly] = await Promise.all([
    dailyQuery(rules, st.room, now).descending('total').addAscending('userId').limit(dailyRows).find(M),
    query('MonthlyScore', {month: rules.calendar.month(now)}).descending('total').addAscending('userId')
        .limit(monthlyRows).find(M)]);
  return {daily: rankInOrder(await rows(daily, ctx, true), 1), monthly: rankInOrder(await rows(monthly, ctx, false), 1)};
}

async function topRanks(p, ctx) {
  const {rules, now} = ctx;
  const st = await standing(p.objectId('userId'), ctx);
  const top = await dailyQuery(rules, st.room, now).descending('total').addAscending('userId').limit(LIMITS.TOP_ROWS).find(M);
  return {rows: rankInOrder(await rows(top, ctx, true), 1)};
}

// The rows just above and just below a player in the daily order (total falling, then id),
// found by keyset from the player's place, never by skipping rows.
async function nearerRanks(p, ctx) {
  const {rules, now} = ctx;
  const userId = p.objectId('userId');
  const asked = p.optionalInteger('rows', -1, INT_MAX, -1);
  const n = asked <= 0 ? LIMITS.DEFAULT_NEARER_ROWS : Math.min(asked, LIMITS.MAX_NEARER_ROWS);
  const st = await standing(userId, ctx);
  const base = () => dailyQuery(rules, st.room, now);
  const above = Parse.Query.or(base().greaterThan('total', st.daily),
      base().equalTo('total', st.daily).lessThan('userId', userId)).ascending('total').addDescending('userId').limit(n);
  const below = Parse.Query.or(base().lessThan('total', st.daily),
      base().equalTo('total', st.daily).greaterThan('userId', userId)).descending('total').addAscending('userId').limit(n);
  const [up, mine, down] = await Promise.all([above.find(M), base().equalTo('userId', userId).find(M), below.find(M)]);
  const window = await rows([...up.reverse(), ...mine, ...down], ctx, true);
  if (window.length > 0) {
    const first = window[0];
    const [strictlyAbove, tiedBefore] = await Promise.all([
      higherDaily(rules, st.room, now, first.daily),
      base().equalTo('total', first.daily).lessThan('userId', first.objectId).count(M)]);
    assignRanks(window, strictlyAbove, tiedBefore);
  }
  return {rows: window};
}

// Ranks of a contiguous run of rows in falling order, from the count above the first row.
function assignRanks(window, strictlyAboveFirst, tiedBeforeFirst) {
  let rank = strictlyAboveFirst + 1;
  let previous = window[0].daily;
  window.forEach((row, i) => {
    if (i > 0 && row.daily < previous) rank = strictlyAboveFirst + tiedBeforeFirst + i + 1;
    row.rank = rank;
    previous = row.daily;
  });
}

// ---- data of the day ----

function basicData(rules, now) {
  const d = rules.data;
  return {version: d.version, maintenance: d.maintenance, friendBoostPercent: d.friendBoostPercent,
    maxFriendBoostPercent: d.maxFriendBoostPercent, movesAllowed: d.movesAllowed, pointsPerCombo: d.pointsPerCombo,
    day: rules.calendar.day(now), month: rules.calendar.month(now)};
}

async function startOfDay(p, ctx) {
  const {rules, now} = ctx;
  const d = rules.data;
  const a = basicData(rules, now);
  for (const key of ['minimumRechargeClaim', 'dailyWinnerPrize', 'monthlyWinnerPrize', 'luckyWinnerPrize', 'maxGroupsPerPlayer']) {
    a[key] = Math.trunc(d[key]);
  }
  a.storeLink = d.storeLink;
  a.updateLink = d.updateLink;
  for (const key of ['rewardValues', 'powerUpValues', 'roomWeights', 'levels', 'boosters', 'ads']) {
    a[key] = Array.isArray(d[key]) ? d[key] : [];
  }
  a.rulesText = (d.rulesText || []).join('\n');
  const day = rules.calendar.day(now);
  a.luckyNumbers = rules.luckyNumbers(day);
  a.schedules = rules.schedules(now);
  const userId = p.has('userId') && p.text('userId', 64) !== '' ? p.objectId('userId') : null;
  const yesterdayRoom = userId === null ? 0 : await roomOfDay(userId, day - 1);
  const lastMonth = rules.calendar.month(now) - 1;
  const [dailyList, monthlyList] = await Promise.all([winners('day', day - 1, yesterdayRoom), winners('month', lastMonth, 0)]);
  a.dailyWinners = dailyList.slice(0, 1);
  a.dailyWinnerList = dailyList;
  a.monthlyWinners = monthlyList.slice(0, 1);
  a.monthlyWinnerList = monthlyList;
  return a;
}

// The room a player played most in on a day, or its room when it did not play that day.
async function roomOfDay(userId, day) {
  const [user, best] = await Promise.all([
    query('Player', {objectId: userId, isRival: false}).first(M),
    query('DailyScore', {userId, day}).descending('total').first(M)]);
  if (!user) throw notFound(`no user ${userId}`);
  return best ? best.get('room') : user.get('room');
}

async function winners(period, number, room) {
  const list = await query('Winner', {period, number, room}).ascending('position').limit(1000).find(M);
  if (list.length === 0) return [];
  const ids = list.map(w => w.get('userId'));
  const users = await new Parse.Query('Player').containedIn('objectId', ids).limit(ids.length).find(M);
  const byId = new Map(users.map(u => [u.id, u]));
  return list.filter(w => byId.has(w.get('userId'))).map(w => {
    const u = byId.get(w.get('userId'));
    return {objectId: u.id, name: u.get('name'), installationId: u.get('installationId'),
      friendsCount: u.get('friendsCount'), score: w.get('score'), amount: w.get('amount')};
  });
}

// ---- profile, claims ----

async function createInstallation(p, ctx) {
  const row = new Parse.Object('Installation');
  row.id = newId();
  row.set('at', ctx.now);
  await row.save(null, M);
  return {objectId: row.id};
}

async function createUser(p, ctx) {
  const name = p.optionalText('name', LIMITS.MAX_NAME, '');
  const contact = p.optionalText('contact', LIMITS.MAX_CONTACT, '');
  const installationId = p.optionalText('installationId', 10, '');
  const user = new Parse.Object('Player');
  user.id = newId();
  user.set(playerFields({name, contact, installationId, at: ctx.now}));
  await user.save(null, M);
  return {objectId: user.id, createdAt: ctx.now};
}

async function getUser(p) {
  const userId = p.objectId('userId');
  const u = await playerOrNotFound(userId);
  return {objectId: userId, name: u.get('name'), contact: u.get('contact'), level: u.get('level'),
    rewardAmount: u.get('rewardAmount'), room: u.get('room'), roomDay: u.get('roomDay')};
}

async function reportLuckyWinner(p, ctx) {
  const {rules, now} = ctx;
  const userId = p.objectId('userId');
  const name = p.text('name', LIMITS.MAX_NAME);
  const contact = p.text('contact', LIMITS.MAX_CONTACT);
  const score = p.number('score', 0, Number.MAX_VALUE);
  const sessionDate = p.text('sessionDate', LIMITS.MAX_DATE_TEXT);
  const st = await standing(userId, ctx);
  const day = rules.calendar.day(now);
  // The claim counts only when the stored total itself has the lucky digits.
  const verified = rules.isLucky(st.daily, day);
  const row = new Parse.Object('LuckyWinner');
  row.id = newId();
  row.set({userId, day, name, contact, score, sessionDate, verified, at: now});
  await row.save(null, M);
  return {verified};
}

async function registerRecharge(p, ctx) {
  const {rules, now} = ctx;
  const userId = p.objectId('userId');
  const name = p.text('name', LIMITS.MAX_NAME);
  const contact = p.text('contact', LIMITS.MAX_CONTACT);
  const amount = p.number('amount', 0, 1e9);
  const minimum = Math.trunc(rules.data.minimumRechargeClaim);
  const user = await playerOrNotFound(userId);
  if (amount < minimum) throw refuse(`a recharge needs at least ${minimum}`);
  const claim = new Parse.Object('RechargeClaim');
  claim.id = newId();
  claim.set({userId, name, contact, amount, claimed: minimum, at: now});
  await claim.save(null, M);
  user.increment('rewardAmount', -minimum);
  user.set('at', now);
  await user.save(null, M);
  if (user.get('rewardAmount') < 0) {
    // The claim took more than was left: the reward stays at zero, as a floor.
    user.set('rewardAmount', 0);
    await user.save(null, M);
  }
  return {claimed: minimum};
}

// ---- the functions ----

const FUNCTIONS = {
  getServerTime: {work: async (p, ctx) => ({time: ctx.now})},
  getBasicData: {work: async (p, ctx) => basicData(ctx.rules, ctx.now)},
  createInstallation: {work: createInstallation},
  createUser: {work: createUser},
  getUser: {work: getUser},
  updateUserScores: {work: updateUserScores, keepUp: true},
  getUserRank: {work: userRank, keepUp: true},
  getRankLists: {work: rankLists, keepUp: true},
  getNearerRanks: {work: nearerRanks, keepUp: true},
  getTopRanks: {work: topRanks, keepUp: true},
  getStartOfDay: {work: startOfDay, keepUp: true},
  reportLuckyWinner: {work: reportLuckyWinner, keepUp: true},
  registerRecharge: {work: registerRecharge, keepUp: true},
};

for (const [name, f] of Object.entries(FUNCTIONS)) {
  Parse.Cloud.define(name, async request => {
    const p = new Payload(request.params);
    try {
      const ctx = await context();
      if (f.keepUp) await keepUp(ctx);
      return await f.work(p, ctx);
    } catch (e) {
      if (e instanceof Parse.Error && Object.values(CODES).includes(e.code)) throw e;
      console.error(`contest function ${name} failed:`, e);
      throw new Parse.Error(CODES.FAILURE, `${name}: the store failed`);
    }
  });
}

// Test hooks (only when the server runs with SCORVIA_SERVER_TEST_HOOKS=1, and only with the
// master key): empty the store, stand the clock at a moment, replace data members, seed rivals.
Parse.Cloud.define('configureService', async request => {
  if (!TEST_HOOKS || !request.master) throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'not allowed');
  const s = request.params || {};
  if (s.reset === true) {
    for (const cls of CLASSES) {
      await new Parse.Schema(cls).purge();
    }
  }
  const current = await new Parse.Query('Meta').equalTo('objectId', 'settings').first(M);
  const old = current ? JSON.parse(current.get('value')) : {};
  const next = Object.assign(s.reset === true ? {} : old, s);
  delete next.reset;
  await setMeta('settings', JSON.stringify(next), s.reset === true ? undefined : current);
  return {ok: true};
}, {requireMaster: true});

module.exports = {assignRanks};
