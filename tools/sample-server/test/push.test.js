'use strict';
// Pushes through the control interface to the application's push line.
const assert = require('node:assert/strict');
const http = require('node:http');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, control } = require('../testing/helpers');

// Opens the push line; resolves with a reader of the next payload line.
function openLine(base) {
  return new Promise((resolve, reject) => {
    const req = http.get(`${base}/_control/push/stream`, (res) => {
      let buffer = '';
      const waiting = [];
      const lines = [];
      res.setEncoding('utf8');
      res.on('data', (chunk) => {
        buffer += chunk;
        let newline;
        while ((newline = buffer.indexOf('\n')) >= 0) {
          lines.push(JSON.parse(buffer.slice(0, newline)));
          buffer = buffer.slice(newline + 1);
        }
        while (waiting.length && lines.length) waiting.shift()(lines.shift());
      });
      resolve({
        status: res.statusCode,
        next: () => new Promise((done) => (lines.length ? done(lines.shift()) : waiting.push(done))),
        close: () => req.destroy(),
      });
    });
    req.on('error', reject);
  });
}

describe('push control', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  it('turns a message into the payload the product sends and delivers it to the listener', async () => {
    const line = await openLine(base);
    assert.equal(line.status, 200);
    const message = { type: 2, id: 7, title: '课程纠错已回复', content: '点击查看', isRead: false };
    const { json } = await control(base, 'POST', 'push', { message });
    assert.equal(json.listeners, 1);
    const payload = await line.next();
    assert.equal(payload.aps.alert, '课程纠错已回复');
    assert.deepEqual(JSON.parse(payload.custom), message);
    assert.equal((await control(base, 'GET', 'push')).json.sent.length, 1);
    line.close();
  });

  it('keeps pushes for the next listener and refuses a body of neither form', async () => {
    await control(base, 'POST', 'push', { aps: { alert: '新版本' }, custom: '{"type":5}' });
    assert.equal((await control(base, 'GET', 'push')).json.pending.length, 1);
    const line = await openLine(base);
    assert.deepEqual(await line.next(), { aps: { alert: '新版本' }, custom: '{"type":5}' });
    line.close();
    const refused = await control(base, 'POST', 'push', { title: 'x' });
    assert.equal(refused.status, 400);
  });
});
