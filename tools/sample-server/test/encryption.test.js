'use strict';
// The four binding paths: requests decrypted block by block with the server's
// key, replies percent-encoded and encrypted for the client.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, encryptForServer, decryptAsClient, postForm, control } = require('../testing/helpers');

describe('encrypted paths', () => {
  let keys;
  let server;
  let base;
  before(async () => {
    keys = makeKeys();
    ({ server, base } = await startServer(keys));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  // Payload lengths around the piece size B - 11 = 245: one block, then two.
  const cases = [
    { name: 'one byte short of a piece', length: 244, blocks: 1 },
    { name: 'exactly one piece', length: 245, blocks: 1 },
    { name: 'one byte more than a piece', length: 246, blocks: 2 },
    { name: 'three pieces', length: 600, blocks: 3 },
  ];
  for (const c of cases) {
    it(`decrypts a request of ${c.name}`, async () => {
      const filler = 'x'.repeat(c.length - '{"text":""}'.length);
      const json = JSON.stringify({ text: filler });
      assert.equal(Buffer.byteLength(json), c.length);
      const data = encryptForServer(keys, Buffer.from(json));
      assert.equal(Buffer.from(data, 'base64').length, c.blocks * keys.blockSize);
      const { json: reply } = await postForm(base, 'up5/user/bindCheck', { data });
      assert.equal(reply.respCode, '000');
      const [request] = (await control(base, 'GET', 'requests?path=up5/user/bindCheck')).json.requests;
      assert.equal(request.encrypted, true);
      assert.equal(request.dataText, json);
      assert.deepEqual(request.data, { text: filler });
    });
  }

  it('encrypts the reply data as percent-encoded JSON for the client', async () => {
    const data = { code: '验证 码', list: [1, null, { a: "it's (fine)" }] };
    await control(base, 'POST', 'reply', { path: 'up5/validateCode/obtain', reply: { body: { data } } });
    const body = encryptForServer(keys, Buffer.from('{"text":"13800138000","typ":1,"func":3}'));
    const { json: reply } = await postForm(base, 'up5/validateCode/obtain', { data: body });
    assert.equal(typeof reply.data, 'string');
    const { text } = decryptAsClient(keys, reply.data);
    assert.ok(!text.includes(' ') && !text.includes('+'), text);
    assert.match(text, /%20/);
    assert.deepEqual(JSON.parse(decodeURIComponent(text)), data);
  });

  it('encrypts a given reply text as it is, for replies the client must refuse', async () => {
    await control(base, 'POST', 'reply', { path: 'up5/user/bind', reply: { encryptedDataText: '%zz not json' } });
    const { json: reply } = await postForm(base, 'up5/user/bind', { data: encryptForServer(keys, Buffer.from('{}')) });
    assert.equal(reply.respCode, '000');
    assert.equal(decryptAsClient(keys, reply.data).text, '%zz not json');
  });

  // The percent-encoded reply text of {"text": "a" x n} is 25 + n bytes.
  const replyCases = [
    { name: 'exactly one piece', filler: 220, blocks: 1 },
    { name: 'one byte more than a piece', filler: 221, blocks: 2 },
    { name: 'multi-byte text', text: '长'.repeat(200), blocks: 8 },
  ];
  for (const c of replyCases) {
    it(`cuts reply data of ${c.name} into pieces of B - 11 bytes`, async () => {
      const data = { text: c.text ?? 'a'.repeat(c.filler) };
      await control(base, 'POST', 'reply', { path: 'up5/user/bind', reply: { body: { data } } });
      const { json: reply } = await postForm(base, 'up5/user/bind', { data: encryptForServer(keys, Buffer.from('{}')) });
      const { text, blocks } = decryptAsClient(keys, reply.data);
      assert.equal(blocks, c.blocks);
      assert.deepEqual(JSON.parse(decodeURIComponent(text)), data);
    });
  }

  it('empty parameters arrive as an empty field and still get an encrypted reply', async () => {
    await control(base, 'POST', 'reply', { path: 'up5/user/bindPwd', reply: { body: { data: {} } } });
    const { json: reply } = await postForm(base, 'up5/user/bindPwd', { data: '' });
    assert.equal(reply.respCode, '000');
    assert.deepEqual(JSON.parse(decodeURIComponent(decryptAsClient(keys, reply.data).text)), {});
    const [request] = (await control(base, 'GET', 'requests')).json.requests;
    assert.equal(request.encrypted, true);
    assert.equal(request.dataText, '');
  });

  it('plain JSON on an encrypted path (absolute-URL callers) is read and answered plainly', async () => {
    await control(base, 'POST', 'reply', { path: 'up5/user/bind', reply: { body: { data: {} } } });
    const { json: reply } = await postForm(base, 'up5/user/bind', { data: '{"account":"13800138000"}' });
    assert.deepEqual(reply.data, {});
    const [request] = (await control(base, 'GET', 'requests')).json.requests;
    assert.equal(request.encrypted, false);
    assert.deepEqual(request.data, { account: '13800138000' });
  });

  const broken = [
    { name: 'a tampered block', make: (k) => {
      const bytes = Buffer.from(encryptForServer(k, Buffer.from('{"a":1}')), 'base64');
      bytes[17] ^= 0x55;
      return bytes.toString('base64');
    } },
    { name: 'a cut block', make: (k) => Buffer.from(encryptForServer(k, Buffer.from('{"a":1}')), 'base64').subarray(0, 200).toString('base64') },
  ];
  for (const c of broken) {
    it(`refuses ${c.name} with an error envelope`, async () => {
      const { json: reply } = await postForm(base, 'up5/user/bindCheck', { data: c.make(keys) });
      assert.equal(reply.respCode, '400');
      assert.equal(reply.data, undefined);
      const [request] = (await control(base, 'GET', 'requests')).json.requests;
      assert.match(request.error, /decrypt/);
      assert.equal(request.data, null);
    });
  }

  it('encrypt: false sends the data of an encrypted path in the clear', async () => {
    await control(base, 'POST', 'reply', { path: 'up5/user/bind', reply: { encrypt: false, body: { data: { x: 1 } } } });
    const { json: reply } = await postForm(base, 'up5/user/bind', { data: encryptForServer(keys, Buffer.from('{}')) });
    assert.deepEqual(reply.data, { x: 1 });
  });
});
