'use strict';
// One instance of the contest server: a document backend server on PostgreSQL with the
// contest's cloud code. Stateless: run as many as the load needs on one database and one
// shared cache. Everything comes from the environment; the keys have no defaults.
//
//   SCORVIA_SERVER_PORT         port on 127.0.0.1 (default 1337)
//   SCORVIA_SERVER_HOST         address to listen on (default 127.0.0.1)
//   SCORVIA_SERVER_DATABASE     postgres://user@host:port/database
//   SCORVIA_SERVER_REDIS        redis://127.0.0.1:port (shared sessions and schema cache)
//   SCORVIA_SERVER_APP_ID       the application id clients send
//   SCORVIA_SERVER_MASTER_KEY   the master key (cloud code and administration only)
//   SCORVIA_SERVER_TEST_HOOKS   1: the configureService function (tests; master key only)
//   SCORVIA_SERVER_LOGS         folder of the server's log files
//   SCORVIA_SERVER_DB_CONNECTIONS  database connections of the instance (default 30)
//   SCORVIA_SERVICE_SEED, SCORVIA_SERVICE_RIVALS, SCORVIA_SERVICE_CLOCK_START,
//   SCORVIA_SERVICE_CLOCK_SPEED, SCORVIA_SERVICE_CLOCK_ORIGIN: as the host's service settings

const path = require('path');
// The server's log files go to SCORVIA_SERVER_LOGS from its first line on (it logs before it
// reads its options), never into the folder it was started from.
const logsFolder = process.env.SCORVIA_SERVER_LOGS || path.join(require('os').tmpdir(), 'scorvia-server-logs');
process.env.PARSE_SERVER_LOGS_FOLDER = logsFolder;
const express = require('express');
const {ParseServer, RedisCacheAdapter} = require('parse-server');
const {definitions} = require('./schema');

function required(name) {
  const value = process.env[name];
  if (!value) {
    console.error(`contest server: ${name} is not set`);
    process.exit(2);
  }
  return value;
}

// The connections of this instance's pool, as the database address's `max` parameter.
function withPoolSize(uri) {
  if (/[?&]max=/.test(uri)) return uri;
  const max = Math.max(1, Math.trunc(Number(process.env.SCORVIA_SERVER_DB_CONNECTIONS)) || 30);
  return `${uri}${uri.includes('?') ? '&' : '?'}max=${max}`;
}

async function main() {
  const port = Number(process.env.SCORVIA_SERVER_PORT || 1337);
  const host = process.env.SCORVIA_SERVER_HOST || '127.0.0.1';
  const mount = '/parse';
  const server = new ParseServer({
    appId: required('SCORVIA_SERVER_APP_ID'),
    masterKey: required('SCORVIA_SERVER_MASTER_KEY'),
    databaseURI: withPoolSize(required('SCORVIA_SERVER_DATABASE')),
    // Schema hooks: an instance hears of another's schema changes at once.
    databaseOptions: {enableSchemaHooks: true},
    cacheAdapter: new RedisCacheAdapter({url: required('SCORVIA_SERVER_REDIS')}),
    cloud: path.join(__dirname, 'cloud', 'main.js'),
    serverURL: `http://127.0.0.1:${port}${mount}`,
    masterKeyIps: ['127.0.0.1', '::1'],
    allowClientClassCreation: false,
    allowCustomObjectId: true,
    enableAnonymousUsers: false,
    schema: {definitions, lockSchemas: true, strict: false, keepUnknownIndexes: true, deleteExtraFields: false,
      recreateModifiedFields: false},
    logLevel: process.env.SCORVIA_SERVER_LOG_LEVEL || 'warn',
    logsFolder,
  });
  await server.start();
  const app = express();
  app.use(mount, server.app);
  app.get('/health', (req, res) => res.json({status: 'ok'}));
  const listener = app.listen(port, host, () => console.log(`contest server on http://${host}:${port}${mount}`));
  // Idle connections stay open longer than clients keep them (the host's 30 s), so a client
  // never sends a request on a connection the server is closing.
  listener.keepAliveTimeout = 65000;
  listener.headersTimeout = 66000;
  const stop = () => listener.close(() => server.handleShutdown().finally(() => process.exit(0)));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main().catch(e => {
  console.error('contest server: cannot start:', e);
  process.exit(1);
});
