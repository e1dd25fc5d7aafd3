'use strict';
// The contest's classes and their fields, created by the server when it starts. Every class is
// closed to clients (no operation for anyone): only cloud code with the master key reads and
// writes. Unique and rank indexes come from migrations/*.sql, since the server creates only
// primary keys.

const CLOSED = {find: {}, count: {}, get: {}, create: {}, update: {}, delete: {}, addField: {}, protectedFields: {}};

const S = {type: 'String'};
const N = {type: 'Number'};
const B = {type: 'Boolean'};

const classes = {
  Meta: {value: S},
  Installation: {at: N},
  Player: {name: S, contact: S, installationId: S, operator: S, level: N, rewardAmount: N, isDailyLuckyWinner: N,
    freeBoosterUsedCount: N, friendsCount: N, room: N, roomDay: N, isRival: B, at: N},
  DailyScore: {userId: S, room: N, day: N, total: N, sessions: N, at: N},
  MonthlyScore: {userId: S, month: N, total: N, sessions: N, at: N},
  Winner: {period: S, number: N, room: N, position: N, userId: S, score: N, amount: N, at: N},
  LuckyWinner: {userId: S, day: N, name: S, contact: S, score: N, sessionDate: S, verified: B, at: N},
  DailyRankBucket: {room: N, day: N, bucket: N, players: N},
  MonthlyRankBucket: {month: N, bucket: N, players: N},
  RechargeClaim: {userId: S, name: S, contact: S, amount: N, claimed: N, at: N},
};

const definitions = Object.entries(classes).map(([className, fields]) => ({className, fields, classLevelPermissions: CLOSED}));
// The server's own classes of users, sessions, installations and roles are closed too: the
// game signs nobody up there.
for (const className of ['_User', '_Installation', '_Role']) {
  definitions.push({className, classLevelPermissions: CLOSED});
}

module.exports = {definitions, classes};
