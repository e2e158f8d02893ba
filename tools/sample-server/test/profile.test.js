'use strict';
// The session user's profile: reading it, changing one field at a time
// with the refusals, and pictures uploaded then served back.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control } = require('../testing/helpers');

const PNG = Buffer.from('89504e470d0a1a0a0000000d4948445200000001000000010806000000', 'hex');

describe('profile', () => {
  let server;
  let base;
  let session;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(async () => {
    await control(base, 'POST', 'reset');
    session = await demoSession(base);
  });

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);
  const info = async () => (await post('user/info', {}, session)).data;
  const edit = (fields, headers = session) => post('user/editInfo', fields, headers);

  async function upload(type, bytes, headers = session) {
    const form = new FormData();
    form.append('type', type);
    if (bytes) form.append('files[]', new Blob([bytes], { type: 'image/jpeg' }), '123.jpg');
    const response = await fetch(`${base}/qxapp_server/user/uploadUserIcon`, { method: 'POST', headers, body: form });
    return response.json();
  }

  it('answers the session user\'s record with region dictionaries', async () => {
    const data = await info();
    assert.equal(data.userId, '10001');
    assert.equal(data.nickname, '小考');
    assert.deepEqual(data.provinces, [{ provinceId: '11', provinceName: '北京' }]);
    assert.equal((await post('user/info', {})).respCode, '1');
  });

  it('changes one field a request, and the next read sees it', async () => {
    assert.equal((await edit({ nickname: ' 新昵称 ' })).respCode, '000');
    assert.equal((await edit({ sex: 2 })).respCode, '000');
    assert.equal((await edit({ basicWorkExp: 6, basicWorkYear: 0, userId: '10001' })).respCode, '000');
    const data = await info();
    assert.equal(data.nickname, ' 新昵称 ');
    assert.equal(data.sex, '2');
    assert.equal(data.remark, '一次上岸');
    assert.deepEqual([data.basicWorkExp, data.basicWorkYear], ['6', '0']);
  });

  const refusals = [
    ['a nickname of 13 units', { nickname: '一二三四五六七八九十一二三' }],
    ['a blank nickname', { nickname: '   ' }],
    ['an emoji nickname', { nickname: '考😀' }],
    ['a signature of 41 units', { remark: 'x'.repeat(41) }],
    ['a gender code 3', { sex: 3 }],
    ['an education code 0', { education: 0 }],
    ['a birthday that is no date', { birthday: '1990-02-30' }],
    ['a birthday in the future', { birthday: '2999-01-01' }],
    ['a kind with no years', { basicWorkExp: 2, basicWorkYear: 0 }],
    ['"无" with years', { basicWorkExp: 6, basicWorkYear: 1 }],
    ['another user\'s id', { basicWorkExp: 1, basicWorkYear: 1, userId: '10002' }],
    ['no field', { password: 'x' }],
  ];
  for (const [name, fields] of refusals) {
    it(`refuses ${name}`, async () => {
      const reply = await edit(fields);
      assert.equal(reply.respCode, '992');
      assert.equal((await info()).nickname, '小考');
    });
  }

  // Shanghai is UTC+8: from 00:00 to 08:00 there the UTC date is still yesterday's.
  for (const [name, hour] of [['in the small hours', 1], ['in the afternoon', 15]]) {
    it(`takes today's date in Shanghai as a birthday ${name} and refuses tomorrow's`, async () => {
      const offset = 8 * 3600 * 1000;
      const { json } = await control(base, 'POST', 'clock', { advance: 0 });
      const shanghai = json.now + offset;
      const nextMidnight = shanghai - (shanghai % 86400000) + 86400000;
      const target = nextMidnight + hour * 3600 * 1000;
      await control(base, 'POST', 'clock', { advance: (target - shanghai) / 1000 });
      const today = new Date(target).toISOString().slice(0, 10);
      const tomorrow = new Date(target + 86400000).toISOString().slice(0, 10);
      assert.equal((await edit({ birthday: tomorrow })).respCode, '992');
      assert.equal((await edit({ birthday: today })).respCode, '000');
      assert.equal((await info()).birthday, today);
    });
  }

  it('keeps an uploaded avatar and serves it back at the address the profile carries', async () => {
    const reply = await upload('1', PNG);
    assert.equal(reply.respCode, '000');
    const data = await info();
    assert.equal(data.iconName, reply.data.url);
    assert.equal(data.background, '');
    const picture = await fetch(data.iconName);
    assert.equal(picture.headers.get('content-type'), 'image/png');
    assert.deepEqual(Buffer.from(await picture.arrayBuffer()), PNG);
    assert.equal((await upload('2', PNG)).respCode, '000');
    assert.notEqual((await info()).background, '');
  });

  it('refuses an upload without a session, a type, a picture or picture bytes', async () => {
    assert.equal((await upload('1', PNG, {})).respCode, '1');
    assert.equal((await upload('3', PNG)).respCode, '991');
    assert.equal((await upload('1', null)).respCode, '991');
    assert.equal((await upload('1', Buffer.from('not a picture'))).respCode, '991');
    assert.equal((await info()).iconName, '');
  });
});
