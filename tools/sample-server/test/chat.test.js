'use strict';
// The lesson chat's two peers, spoken to by hand over long-polling: the
// room's answers and the control interface.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, control } = require('../testing/helpers');

// One Engine.IO 3 session (text framing), enough to see the room answer.
async function openSession(base) {
  const handshake = await (await fetch(`${base}/socket.io/?EIO=3&transport=polling&t=a&b64=1`)).text();
  const sid = JSON.parse(handshake.slice(handshake.indexOf(':') + 2, handshake.lastIndexOf('}') + 1)).sid;
  const url = (t) => `${base}/socket.io/?EIO=3&transport=polling&t=${t}&b64=1&sid=${sid}`;
  let step = 0;
  return {
    handshake,
    async emit(event, item) {
      const packet = `42${JSON.stringify([event, item])}`;
      const response = await fetch(url(`p${step++}`), { method: 'POST', body: `${packet.length}:${packet}` });
      assert.equal(response.status, 200);
    },
    // The events of the next poll, as [name, first item].
    async poll() {
      const body = await (await fetch(url(`g${step++}`))).text();
      const events = [];
      for (let rest = body; rest.length > 0;) {
        const colon = rest.indexOf(':');
        const length = Number(rest.slice(0, colon));
        const packet = rest.slice(colon + 1, colon + 1 + length);
        rest = rest.slice(colon + 1 + length);
        if (packet.startsWith('42')) events.push(JSON.parse(packet.slice(2)));
      }
      return events;
    },
  };
}

describe('lesson chat', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => server.reset());

  it('opens Engine.IO 3 sessions on its own port and names the Engine.IO 4 port', async () => {
    const session = await openSession(base);
    assert.match(session.handshake, /^\d+:0\{"sid":"[^"]+","upgrades":\["websocket"\],"pingInterval":25000,"pingTimeout":20000\}2:40$/);
    const { json } = await control(base, 'GET', 'chat');
    const v4 = await (await fetch(`http://127.0.0.1:${json.eio4Port}/socket.io/?EIO=4&transport=polling&t=a`)).text();
    assert.match(v4, /^0\{"sid":"[^"]+".*"pingInterval":25000,"pingTimeout":20000,"maxPayload":\d+\}$/);
  });

  it('logs in, lets in, and answers with the newest messages and the size', async () => {
    await control(base, 'POST', 'chat', { script: false });
    const session = await openSession(base);
    await session.emit('login', JSON.stringify({ userId: '10001', type: 1, nickName: '小王', iconName: '' }));
    await session.emit('room:enter', JSON.stringify({ roomId: 30103 }));
    const events = [];
    while (events.length < 4) events.push(...(await session.poll()));
    assert.deepEqual(events.map(([name]) => name), ['login:success', 'room:enter:notify', 'room:last:message', 'room:size']);
    assert.equal(JSON.parse(events[1][1]).respCode, '000');
    const last = JSON.parse(events[2][1]);
    assert.equal(last.data.length, 3);
    assert.equal(last.size, 12);
    assert.ok(last.data[0].createTime > last.data[2].createTime, 'newest first');
    assert.deepEqual(JSON.parse(events[3][1]), { size: 35 });

    await session.emit('room:message', JSON.stringify({ roomId: 30103, contentType: 1, content: '老师好' }));
    const [[name, item]] = await session.poll();
    assert.equal(name, 'room:message');
    const message = JSON.parse(item);
    assert.deepEqual({ ...message, createTime: 0 }, {
      fromUserId: '10001', fromNickName: '小王', fromType: '1', fromIconName: '', content: '老师好', contentType: 1, createTime: 0,
    });
    const { json } = await control(base, 'GET', 'chat');
    assert.deepEqual(json.clients[0].messages, ['老师好']);
    assert.deepEqual(json.rooms, ['30103']);
  });

  it('refuses entry when told to, and pushes, sizes and ends the lesson on request', async () => {
    await control(base, 'POST', 'chat', { script: false, refuseEntry: true });
    const refused = await openSession(base);
    await refused.emit('login', JSON.stringify({ userId: '1', type: 1 }));
    await refused.emit('room:enter', JSON.stringify({ roomId: 7 }));
    const answers = [];
    while (answers.length < 2) answers.push(...(await refused.poll()));
    assert.equal(JSON.parse(answers[1][1]).respCode, '001');

    await control(base, 'POST', 'chat', { refuseEntry: false });
    const inside = await openSession(base);
    await inside.emit('login', JSON.stringify({ userId: '2', type: 1 }));
    await inside.emit('room:enter', JSON.stringify({ roomId: 7 }));
    for (let seen = 0; seen < 4;) seen += (await inside.poll()).length;
    const pushed = await control(base, 'POST', 'chat', { push: { content: '同学们好' }, size: 36, end: true });
    assert.equal(pushed.json.messages[0].fromNickName, '陈立新');
    const events = [];
    while (events.length < 3) events.push(...(await inside.poll()));
    assert.deepEqual(events.map(([name]) => name).sort(), ['room:lesson:end', 'room:message', 'room:size']);
  });

  it('floods a room with numbered messages, in order, and says when it ended', async () => {
    await control(base, 'POST', 'chat', { script: false });
    const inside = await openSession(base);
    await inside.emit('login', JSON.stringify({ userId: '3', type: 1 }));
    await inside.emit('room:enter', JSON.stringify({ roomId: 9 }));
    for (let seen = 0; seen < 4;) seen += (await inside.poll()).length;
    await control(base, 'POST', 'chat', { flood: { count: 300, ms: 100, roomId: 9 } });
    const texts = [];
    while (texts.length < 300) {
      for (const [name, item] of await inside.poll()) if (name === 'room:message') texts.push(JSON.parse(item).content);
    }
    assert.equal(texts[0], '刷屏第1条：工程问题的赋值法');
    assert.equal(texts[299], '刷屏第300条：工程问题的赋值法');
    const { json } = await control(base, 'GET', 'chat');
    assert.equal(json.flood.sent, 300);
    assert.ok(json.flood.endedAt >= json.flood.startedAt);
  });

  it('cuts handshakes and drops whoever logs in, when told to', async () => {
    await control(base, 'POST', 'chat', { cutHandshakes: true });
    await assert.rejects(fetch(`${base}/socket.io/?EIO=3&transport=polling&t=c&b64=1`));
    await control(base, 'POST', 'chat', { cutHandshakes: false, dropAfterLogin: true });
    const session = await openSession(base);
    await session.emit('login', JSON.stringify({ userId: '4', type: 1 }));
    const { json } = await control(base, 'GET', 'chat');
    assert.equal(json.clients.at(-1).reason, 'server namespace disconnect');
  });
});
