#!/usr/bin/env node
'use strict';
// Starts the sample server on 127.0.0.1 and prints one first line on stdout:
//   listening 127.0.0.1:<port>
// Options:
//   --port N        port to listen on; 0 (the default) lets the system choose
//   --prefix P      path before /qxapp_server/ (default none)
//   --keys DIR      folder of server_private_key.pem and client_public_key.pem
//                   (default: $QD_KEYS_DIR, else $XDG_DATA_HOME/quorexdurel/dev-keys)
//   --watch-stdin   exit when standard input closes (a parent holding a pipe)
//   --parent-pid N  exit when process N is gone (default: when the parent changes)
//   --quiet         no request log on stderr
// The server exits when the process that started it goes away.
const { parseArgs } = require('node:util');
const { SampleServer } = require('./lib/SampleServer');
const { defaultKeysDir } = require('./lib/rsa');

const PARENT_POLL_MS = 500;

function options() {
  const { values } = parseArgs({
    options: {
      port: { type: 'string', default: '0' },
      prefix: { type: 'string', default: '' },
      keys: { type: 'string', default: defaultKeysDir() },
      'watch-stdin': { type: 'boolean', default: false },
      'parent-pid': { type: 'string' },
      quiet: { type: 'boolean', default: false },
    },
  });
  const port = Number(values.port);
  if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error(`bad --port ${values.port}`);
  const parentPid = values['parent-pid'] === undefined ? undefined : Number(values['parent-pid']);
  if (parentPid !== undefined && !(Number.isInteger(parentPid) && parentPid > 0)) {
    throw new Error(`bad --parent-pid ${values['parent-pid']}`);
  }
  return { ...values, port, parentPid };
}

function processGone(pid) {
  try {
    process.kill(pid, 0);
    return false;
  } catch (error) {
    return error.code === 'ESRCH';
  }
}

function exitWithParent(stop, { watchStdin, parentPid }) {
  const parent = process.ppid;
  const gone = parentPid ? () => processGone(parentPid) : () => process.ppid !== parent;
  setInterval(() => {
    if (gone()) stop();
  }, PARENT_POLL_MS).unref();
  if (watchStdin) {
    process.stdin.on('end', stop);
    process.stdin.on('close', stop);
    process.stdin.on('error', stop);
    process.stdin.resume();
  }
}

async function main() {
  const opts = options();
  const log = opts.quiet ? () => {} : (line) => process.stderr.write(`sample-server: ${line}\n`);
  const server = new SampleServer({ prefix: opts.prefix, keysDir: opts.keys, log });
  if (!server.keys.decryptor || !server.keys.clientPublicKey) {
    log(`keys missing in ${opts.keys} (run scripts/make-dev-keys): encrypted paths will answer errors`);
  }
  const port = await server.listen(opts.port);
  process.stdout.write(`listening 127.0.0.1:${port}\n`);
  let stopping = false;
  const stop = () => {
    if (stopping) return;
    stopping = true;
    server.close().finally(() => process.exit(0));
    setTimeout(() => process.exit(0), 1000).unref();
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
  exitWithParent(stop, { watchStdin: opts['watch-stdin'], parentPid: opts.parentPid });
}

main().catch((error) => {
  process.stderr.write(`sample-server: ${error.message}\n`);
  process.exit(1);
});
