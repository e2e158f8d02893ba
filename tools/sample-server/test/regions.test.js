'use strict';
// The exam regions per user: what is chosen and what is on offer, toggling,
// the refusals, and the login's provinceCount following a newcomer's choice.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, control } = require('../testing/helpers');

describe('exam regions', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  async function login(uName) {
    const reply = await postData(base, 'up5/user/login', { uName, password: '123456' });
    return { reply, headers: { userToken: JSON.stringify(reply.data.userToken) } };
  }
  const names = (list) => list.map((region) => region.provinceName);

  it('offers 国考 and the 31 provinces, less what the user has chosen', async () => {
    const demo = await login('13800138000');
    const { data } = await postData(base, 'province/loadProv', {}, demo.headers);
    assert.deepEqual(names(data.userProvList), ['北京']);
    assert.equal(data.systemProvList.length, 31);
    assert.equal(data.systemProvList[0].provinceName, '国考');
    assert.equal(names(data.systemProvList).at(-1), '新疆');
    assert.ok(!names(data.systemProvList).includes('北京'));
  });

  it('toggles regions, keeps 国考, refuses unknown ids and callers without a session', async () => {
    const newcomer = await login('newcomer');
    assert.equal(newcomer.reply.data.provinceCount, '0');
    const toggle = (provinceId) => postData(base, 'province/addOrDelProv', { provinceId }, newcomer.headers);
    const cases = [
      { id: '100', code: '000', chosen: ['国考'] },
      { id: '32', code: '000', chosen: ['国考', '江苏'] },
      { id: '100', code: '993', desc: '该考区不能删除', chosen: ['国考', '江苏'] },
      { id: '32', code: '000', chosen: ['国考'] },
      { id: '99', code: '404', desc: '考区不存在', chosen: ['国考'] },
    ];
    for (const { id, code, desc, chosen } of cases) {
      const reply = await toggle(id);
      assert.equal(reply.respCode, code, id);
      if (desc) assert.equal(reply.respDesc, desc);
      const { data } = await postData(base, 'province/loadProv', {}, newcomer.headers);
      assert.deepEqual(names(data.userProvList), chosen, id);
      assert.equal(data.userProvList.length + data.systemProvList.length, 32);
    }
    assert.equal((await postData(base, 'province/loadProv', {})).respCode, '1');
    const again = await login('newcomer');
    assert.equal(again.reply.data.provinceCount, '1', 'the login follows the chosen regions');
  });
});
