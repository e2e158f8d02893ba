'use strict';
// The envelope, the control interface, uploads and the login state.
const assert = require('node:assert/strict');
const net = require('node:net');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postForm, control } = require('../testing/helpers');

describe('sample server', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys(), { prefix: '/base' }));
    base = `${base}/base`;
  });
  after(() => server.close());
  beforeEach(() => control(base.replace(/\/base$/, ''), 'POST', 'reset'));
  const ctl = (...args) => control(base.replace(/\/base$/, ''), ...args);

  it('answers a fixture in the envelope, as JSON, with both token keys', async () => {
    const { response, json } = await postForm(base, 'version/update', { data: '{"versionNo":"28","platform":"2"}' },
      { platform: '2', device_id: 'ab12', cacheToken: '' });
    assert.equal(response.status, 200);
    assert.match(response.headers.get('content-type'), /^application\/json/);
    assert.deepEqual(Object.keys(json), ['respCode', 'respDesc', 'data', 'cacheToken', 'caheToken']);
    assert.equal(json.respCode, '000');
    assert.deepEqual(Object.keys(json.data), ['versionDesc', 'isImportant', 'downloadPath', 'appName']);
    assert.ok(json.cacheToken.length > 0);
    assert.equal(json.caheToken, json.cacheToken);
    const [request] = (await ctl('GET', 'requests?path=version/update')).json.requests;
    assert.equal(request.headers.platform, '2');
    assert.equal(request.headers.device_id, 'ab12');
    assert.equal(request.headers.cachetoken, '');
    assert.deepEqual(request.data, { versionNo: '28', platform: '2' });
  });

  it('keeps top-level fields of a fixture (platform status)', async () => {
    const { json } = await postForm(base, 'version/checkPlatformStatus', { data: '{}' });
    assert.equal(json.status, '0');
  });

  it('answers unknown paths and paths outside the prefix with an error envelope', async () => {
    const { json } = await postForm(base, 'no/such/path', { data: '{}' });
    assert.equal(json.respCode, '404');
    assert.match(json.respDesc, /no\/such\/path/);
    const outside = await postForm(base.replace(/\/base$/, ''), 'version/update', { data: '{}' });
    assert.equal(outside.response.status, 404);
  });

  it('serves queued replies once each, in order, with status, type, headers and raw bodies', async () => {
    await ctl('POST', 'reply', { path: 'version/update', replies: [
      { status: 500, contentType: 'text/html', raw: '<html>oops</html>' },
      { headers: { 'Set-Cookie': ['a=1; Path=/', 'b=2; Path=/'] }, body: { respCode: '958', respDesc: 'busy' } },
      { json: [1, 2] },
    ] });
    const first = await postForm(base, 'version/update', { data: '{}' });
    assert.equal(first.response.status, 500);
    assert.equal(first.response.headers.get('content-type'), 'text/html');
    assert.equal(first.text, '<html>oops</html>');
    const second = await postForm(base, 'version/update', { data: '{}' });
    assert.deepEqual(second.response.headers.getSetCookie(), ['a=1; Path=/', 'b=2; Path=/']);
    assert.deepEqual(second.json, { respCode: '958', respDesc: 'busy' });
    assert.deepEqual((await postForm(base, 'version/update', { data: '{}' })).json, [1, 2]);
    assert.equal((await postForm(base, 'version/update', { data: '{}' })).json.respCode, '000');
  });

  it('holds a delayed reply back past a client time-out, and goes on serving', async () => {
    await ctl('POST', 'reply', { path: 'version/update', reply: { delayMs: 300, body: {} } });
    await assert.rejects(
      fetch(`${base}/qxapp_server/version/update`, { method: 'POST', body: 'data={}', signal: AbortSignal.timeout(30) }),
      { name: 'TimeoutError' });
    await new Promise((resolve) => setTimeout(resolve, 350));
    assert.equal((await postForm(base, 'version/update', { data: '{}' })).json.respCode, '000');
  });

  it('answers on a kept-alive connection after a client stalled past the usual idle time', async () => {
    // A client on a loaded machine may not look at its idle connection for
    // seconds; had the server ended the connection meanwhile, the client's
    // next request would meet a reset instead of an answer.
    const { port } = new URL(base);
    const socket = net.connect(Number(port), '127.0.0.1');
    let received = '';
    let ended = null;
    socket.on('data', (chunk) => { received += chunk.toString('latin1'); });
    socket.on('error', (error) => { ended = error.code; });
    socket.on('close', () => { ended ??= 'closed'; });
    const ask = () => socket.write(`GET /_control/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n`);
    const answers = () => received.split('HTTP/1.1 200').length - 1;
    const until = async (condition) => {
      while (!condition() && ended === null) await new Promise((resolve) => setImmediate(resolve));
    };
    await new Promise((resolve) => socket.once('connect', resolve));
    ask();
    await until(() => answers() === 1);
    // Blocks this process as a starved one is: no timer or socket of the
    // client or the server runs, then the client asks at once.
    Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 7000);
    ask();
    await until(() => answers() === 2);
    socket.destroy();
    assert.equal(ended, null);
    assert.equal(answers(), 2);
  });

  it('holds back the answer the path would give for a queued "handled" reply', async () => {
    await ctl('POST', 'reply', { path: 'version/update', reply: { handled: true, delayMs: 200 } });
    const started = Date.now();
    const held = await postForm(base, 'version/update', { data: '{}' });
    assert.ok(Date.now() - started >= 190, 'answered after the delay');
    const plain = await postForm(base, 'version/update', { data: '{}' });
    assert.deepEqual(held.json, plain.json, 'the same answer as without the queue');
  });

  it('holds a queued "held" reply until it is released, and a reset lets it go too', async () => {
    await ctl('POST', 'reply', { path: 'version/update', replies: [{ held: true, body: { respCode: '503' } }, { held: true, handled: true }] });
    let answered = null;
    const first = postForm(base, 'version/update', { data: '{}' }).then((reply) => { answered = reply.json; });
    const second = postForm(base, 'version/update', { data: '{}' });
    while ((await ctl('GET', 'requests?path=version/update')).json.requests.length < 2) {
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
    assert.equal(answered, null, 'held while nobody released it');
    assert.equal((await ctl('POST', 'release', { path: 'version/other' })).json.released, 0);
    assert.equal((await ctl('POST', 'release', { path: 'version/update' })).json.released, 2);
    await first;
    assert.equal(answered.respCode, '503');
    assert.equal((await second).json.respCode, '000', 'the path\'s own answer');

    await ctl('POST', 'reply', { path: 'version/update', reply: { held: true, body: {} } });
    const third = postForm(base, 'version/update', { data: '{}' });
    while ((await ctl('GET', 'requests?path=version/update')).json.requests.length < 3) {
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    await ctl('POST', 'reset');
    assert.equal((await third).json.respCode, '000');
    assert.equal((await ctl('POST', 'release', { path: '' })).status, 400);
    assert.equal((await ctl('POST', 'release', { path: 'version/update', count: 0 })).status, 400);
  });

  it('releases only the replies held longest when told how many', async () => {
    await ctl('POST', 'reply', { path: 'version/update', replies: [{ held: true, body: { respCode: '001' } }, { held: true, body: { respCode: '002' } }] });
    const answers = [];
    const first = postForm(base, 'version/update', { data: '{}' }).then((reply) => answers.push(reply.json.respCode));
    while ((await ctl('GET', 'requests?path=version/update')).json.requests.length < 1) {
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    const second = postForm(base, 'version/update', { data: '{}' }).then((reply) => answers.push(reply.json.respCode));
    while ((await ctl('GET', 'requests?path=version/update')).json.requests.length < 2) {
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    assert.equal((await ctl('POST', 'release', { path: 'version/update', count: 1 })).json.released, 1);
    await first;
    assert.deepEqual(answers, ['001'], 'the later one still held');
    assert.equal((await ctl('POST', 'release', { path: 'version/update', count: 5 })).json.released, 1);
    await second;
    assert.deepEqual(answers, ['001', '002']);
  });

  it('loads scenarios by name and inline, and forgets them on reset', async () => {
    await ctl('POST', 'scenario', { name: 'force-update' });
    assert.equal((await postForm(base, 'version/update', { data: '{}' })).json.data.isImportant, '2');
    await ctl('POST', 'scenario', { replies: { 'version/checkPlatformStatus': { body: { status: '1' } } } });
    assert.equal((await postForm(base, 'version/checkPlatformStatus', { data: '{}' })).json.status, '1');
    assert.equal((await postForm(base, 'version/update', { data: '{}' })).json.data.isImportant, '1');
    await ctl('POST', 'reset');
    assert.equal((await postForm(base, 'version/checkPlatformStatus', { data: '{}' })).json.status, '0');
    assert.equal((await ctl('GET', 'requests')).json.requests.length, 1);
  });

  it('offers no update under the no-update scenario', async () => {
    await ctl('POST', 'scenario', { name: 'no-update' });
    const { json } = await postForm(base, 'version/update', { data: '{}' });
    assert.notEqual(Number.parseInt(json.respCode, 10), 0);
    assert.equal(json.data, undefined);
  });

  const badControl = [
    { name: 'an unknown scenario', op: 'scenario', body: { name: 'nope' }, status: 404 },
    { name: 'a scenario name that climbs', op: 'scenario', body: { name: '../data/accounts' }, status: 404 },
    { name: 'a reply without a path', op: 'reply', body: { reply: {} }, status: 400 },
    { name: 'a reply that is not an object', op: 'reply', body: { path: 'x', reply: 3 }, status: 400 },
  ];
  for (const c of badControl) {
    it(`control refuses ${c.name}`, async () => {
      assert.equal((await ctl('POST', c.op, c.body)).status, c.status);
    });
  }

  it('records multipart uploads with their fields and file parts', async () => {
    const form = new FormData();
    form.append('content', '页面打不开');
    form.append('files[]', new Blob([Buffer.from([0x89, 0x50, 0x4e, 0x47])], { type: 'image/png' }), 'a.png');
    form.append('files[]', new Blob(['jpeg'], { type: 'image/jpeg' }), 'b.jpg');
    const response = await fetch(`${base}/qxapp_server/suggestion`, { method: 'POST', body: form });
    assert.equal((await response.json()).respCode, '302');  // refused without a session, still recorded
    const [request] = (await ctl('GET', 'requests?path=suggestion')).json.requests;
    assert.deepEqual(request.fields, { content: '页面打不开' });
    assert.deepEqual(request.files.map((f) => [f.field, f.filename, f.contentType, f.size]),
      [['files[]', 'a.png', 'image/png', 4], ['files[]', 'b.jpg', 'image/jpeg', 4]]);
    assert.equal(Buffer.from(request.files[1].base64, 'base64').toString(), 'jpeg');
  });

  describe('login', () => {
    const login = (uName, password) =>
      postForm(base, 'up5/user/login', { data: JSON.stringify({ uName, password }) }).then((r) => r.json);

    const refusals = [
      { name: 'an unknown account', uName: 'nobody', password: '123456', code: '994' },
      { name: 'a wrong password', uName: '13800138000', password: 'wrong', code: '995' },
      { name: 'a disabled account', uName: 'disabled', password: '123456', code: '996' },
    ];
    for (const c of refusals) {
      it(`refuses ${c.name} with ${c.code}`, async () => {
        const reply = await login(c.uName, c.password);
        assert.equal(reply.respCode, c.code);
        assert.equal(reply.data, undefined);
      });
    }

    it('gives a session token that the server knows until logout', async () => {
      const reply = await login('13800138000', '123456');
      assert.equal(reply.respCode, '000');
      const token = reply.data.userToken;
      assert.deepEqual(Object.keys(token), ['time', 'token', 'uid', 'sign', 'rm']);
      assert.ok(Object.values(token).every((v) => typeof v === 'string'));
      assert.equal(token.uid, reply.data.userInfo.userId);
      assert.equal(reply.data.provinceCount, '1');
      assert.equal(Object.keys((await ctl('GET', 'state')).json.sessions).length, 1);
      await postForm(base, 'up5/user/logout', { data: '{}' }, { userToken: JSON.stringify(token) });
      assert.deepEqual((await ctl('GET', 'state')).json.sessions, {});
    });

    it('makes a social account once and logs it in again', async () => {
      const params = { thirdPartyType: '2', thirdPartyId: 'wb-1', nickname: '微博用户', sex: '2', iconName: '' };
      const first = (await postForm(base, 'up5/user/tlogin', { data: JSON.stringify(params) })).json;
      const second = (await postForm(base, 'up5/user/tlogin', { data: JSON.stringify(params) })).json;
      assert.equal(first.data.userInfo.nickName, '微博用户');
      assert.equal(first.data.provinceCount, '0');
      assert.equal(second.data.userInfo.userId, first.data.userInfo.userId);
      assert.notEqual(second.data.userToken.token, first.data.userToken.token);
    });

    it('uses the accounts of a loaded scenario', async () => {
      await ctl('POST', 'scenario', { accounts: [{ uName: 'only', password: 'pw', userInfo: { userId: '7' } }] });
      assert.equal((await login('13800138000', '123456')).respCode, '994');
      assert.equal((await login('only', 'pw')).data.userToken.uid, '7');
    });
  });
});
