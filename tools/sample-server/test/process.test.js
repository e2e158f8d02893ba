'use strict';
// The command line: the first line names the port, and the server goes away with its parent.
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');
const { it } = require('node:test');
const { makeKeys } = require('../testing/helpers');

const SERVER = path.resolve(__dirname, '..', 'server.js');

function firstLine(child) {
  return new Promise((resolve, reject) => {
    readline.createInterface({ input: child.stdout }).once('line', resolve);
    child.once('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
}

it('prints the chosen port first and exits when its standard input closes', async () => {
  const child = spawn(process.execPath, [SERVER, '--port', '0', '--watch-stdin', '--quiet', '--keys', makeKeys().dir],
    { stdio: ['pipe', 'pipe', 'inherit'] });
  const line = await firstLine(child);
  const match = /^listening 127\.0\.0\.1:(\d+)$/.exec(line);
  assert.ok(match, line);
  const health = await fetch(`http://127.0.0.1:${match[1]}/_control/health`);
  assert.deepEqual(await health.json(), { ok: true });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  child.stdin.end();
  assert.equal(await exited, 0);
});

it('refuses a bad port on the command line', async () => {
  const child = spawn(process.execPath, [SERVER, '--port', 'x'], { stdio: ['ignore', 'pipe', 'pipe'] });
  const code = await new Promise((resolve) => child.once('exit', resolve));
  assert.equal(code, 1);
});
