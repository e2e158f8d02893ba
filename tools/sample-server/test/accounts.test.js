'use strict';
// Registration, recovery, password change, binding and the user-centre
// record: codes issued and read back through the control interface, accounts
// that log in afterwards, and the refusals.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, control } = require('../testing/helpers');

describe('account flows', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);
  const codeFor = async (func, account) =>
    (await control(base, 'GET', 'state')).json.handlers.accounts.codes[`${func}:${account}`]?.code;
  const login = async (uName, password) => post('up5/user/login', { uName, password });
  const sessionHeader = (reply) => ({ userToken: JSON.stringify(reply.data.userToken) });

  async function register(phone, password) {
    assert.equal((await post('vcode', { typ: '1', text: phone, func: '1' })).respCode, '000');
    const code = await codeFor('1', phone);
    assert.match(code, /^\d{6}$/);
    return post('user/reg', { uName: phone, uType: '1', code, password, versionNo: '1.0' });
  }

  it('registers a phone account that can log in afterwards, with a 17x number', async () => {
    assert.equal((await register('17012345678', 'secret1')).respCode, '000');
    const reply = await login('17012345678', 'secret1');
    assert.equal(reply.respCode, '000');
    assert.equal(reply.data.userInfo.telphone, '17012345678');
    assert.equal((await post('vcode', { typ: '1', text: '17012345678', func: '1' })).respCode, '997');
  });

  it('refuses a wrong, reused or expired registration code', async () => {
    await post('vcode', { typ: '1', text: '15912345678', func: '1' });
    const code = await codeFor('1', '15912345678');
    const wrong = code === '111111' ? '222222' : '111111';
    const params = { uName: '15912345678', uType: '1', password: 'secret1' };
    assert.equal((await post('user/reg', { ...params, code: wrong })).respCode, '998');
    await control(base, 'POST', 'clock', { advance: 601 });
    assert.equal((await post('user/reg', { ...params, code })).respCode, '998');
    assert.equal((await login('15912345678', 'secret1')).respCode, '994');
  });

  it('refuses a code for a registration of a taken account and a recovery of an unknown one', async () => {
    assert.equal((await post('vcode', { typ: '1', text: '13800138000', func: '1' })).respCode, '997');
    assert.equal((await post('vcode', { typ: '1', text: '13912345678', func: '2' })).respCode, '997');
    assert.equal((await post('vcode', { typ: '1', text: '1380013800', func: '2' })).respCode, '997');
  });

  it('resets a password only after the code was checked for that account', async () => {
    const reset = { uType: '1', uName: '13800138000', uNewPass: 'newpass1' };
    assert.equal((await post('user/backPass', { ...reset, code: '123456' })).respCode, '998');
    await post('vcode', { typ: '1', text: '13800138000', func: '2' });
    const code = await codeFor('2', '13800138000');
    assert.equal((await post('user/checkCode', { uType: '1', uName: '13800138000', code })).respCode, '000');
    assert.equal((await post('user/backPass', { ...reset, code: 'other' })).respCode, '998');
    assert.equal((await post('user/backPass', { ...reset, code })).respCode, '000');
    assert.equal((await login('13800138000', 'newpass1')).respCode, '000');
    assert.equal((await post('user/backPass', { ...reset, code })).respCode, '998');
  });

  it('lets a proof expire after ten minutes', async () => {
    await post('vcode', { typ: '1', text: '13800138000', func: '2' });
    const code = await codeFor('2', '13800138000');
    await post('user/checkCode', { uType: '1', uName: '13800138000', code });
    await control(base, 'POST', 'clock', { advance: 601 });
    const reply = await post('user/backPass', { uType: '1', uName: '13800138000', uNewPass: 'newpass1', code });
    assert.equal(reply.respCode, '998');
  });

  it('changes the password of the session user after checking the old one', async () => {
    const headers = sessionHeader(await login('13800138000', '123456'));
    assert.equal((await post('user/editPass', { password: 'x', uNewPass: 'newpass1' }, headers)).respCode, '993');
    assert.equal((await post('user/editPass', { password: '123456', uNewPass: 'newpass1' })).respCode, '1');
    assert.equal((await post('user/editPass', { password: '123456', uNewPass: 'newpass1' }, headers)).respCode, '000');
    assert.equal((await login('13800138000', 'newpass1')).respCode, '000');
  });

  it('tells a phone bound elsewhere, binds a phone and sets its password', async () => {
    const headers = sessionHeader(await login('newcomer', '123456'));
    const check = await post('up5/user/bindCheck', { account: '13800138000' }, headers);
    assert.equal(check.data.bindStatus, true);
    assert.equal((await post('up5/user/bindCheck', { account: '19912345678' }, headers)).data.bindStatus, false);
    const obtained = await post('up5/validateCode/obtain', { text: '19912345678', typ: 1, func: 3 }, headers);
    assert.equal(obtained.data.code, 'sent');
    const code = await codeFor('3', '19912345678');
    assert.equal((await post('up5/user/bind', { account: '19912345678', type: 1, code: 'bad' }, headers)).respCode, '998');
    assert.equal((await post('up5/user/bind', { account: '19912345678', type: 1, code })).respCode, '1');
    assert.equal((await post('up5/user/bind', { account: '19912345678', type: 1, code }, headers)).respCode, '000');
    assert.equal((await post('up5/user/bindPwd', { password: 'phone1' }, headers)).respCode, '000');
    const reply = await login('19912345678', 'phone1');
    assert.equal(reply.data.userInfo.userId, '10002');
  });

  it('binds a phone number and an address of the older screens with codes of their own', async () => {
    const headers = sessionHeader(await login('newcomer', '123456'));
    const cases = [
      { uType: '1', account: '18612345678', field: 'telphone' },
      { uType: '2', account: 'newcomer@example.com', field: 'email' },
    ];
    for (const { uType, account, field } of cases) {
      assert.equal((await post('vcode', { typ: uType, text: account, func: '3' }, headers)).respCode, '000');
      const code = await codeFor('3', account);
      const bind = { uType, uName: account };
      assert.equal((await post('user/bind', { ...bind, code: 'bad' }, headers)).respCode, '998', field);
      assert.equal((await post('user/bind', { ...bind, code })).respCode, '1', field);
      assert.equal((await post('user/bind', { ...bind, code }, headers)).respCode, '000', field);
      assert.equal((await post('user/bind', { ...bind, code }, headers)).respCode, '998', `${field}: used once`);
      assert.equal((await login('newcomer', '123456')).data.userInfo[field], account);
    }
  });

  it('refuses to bind what another account holds, or text of the wrong kind', async () => {
    const headers = sessionHeader(await login('newcomer', '123456'));
    const taken = [
      { typ: '1', text: '13800138000', desc: '该手机号已被其他账号绑定' },
      { typ: '2', text: 'demo@example.com', desc: '该邮箱已被其他账号绑定' },
    ];
    for (const { typ, text, desc } of taken) {
      const asked = await post('vcode', { typ, text, func: '3' }, headers);
      assert.deepEqual([asked.respCode, asked.respDesc], ['997', desc]);
      const bound = await post('user/bind', { uType: typ, uName: text, code: '123456' }, headers);
      assert.deepEqual([bound.respCode, bound.respDesc], ['997', desc]);
    }
    const wrongKind = [
      { uType: '1', uName: 'demo@example.com', desc: '请输入正确的手机号码' },
      { uType: '2', uName: '18612345678', desc: '请输入正确的邮箱号' },
    ];
    for (const { uType, uName, desc } of wrongKind) {
      const reply = await post('user/bind', { uType, uName, code: '123456' }, headers);
      assert.deepEqual([reply.respCode, reply.respDesc], ['997', desc]);
    }
    // The demo account may ask again for the number it holds itself.
    const own = sessionHeader(await login('13800138000', '123456'));
    assert.equal((await post('vcode', { typ: '1', text: '13800138000', func: '3' }, own)).respCode, '000');
  });

  it('answers the user-centre record and the questions', async () => {
    const info = await post('userInfo/info', { userId: '10001' });
    assert.equal(info.data.nickName, '小考');
    assert.equal(info.data.intro, '一次上岸');
    assert.equal((await post('userInfo/info', { userId: '99' })).respCode, '997');
    const questions = await post('index/commonQuestion', { page: 1, size: 20 });
    assert.ok(questions.data.commonQuestionList.length > 0);
  });

  it('serves the questions page by page, an empty list past the end', async () => {
    const pages = [];
    for (const page of [1, 2, 3, 4]) pages.push((await post('index/commonQuestion', { page, size: 20 })).data);
    assert.deepEqual(pages.map((data) => data.commonQuestionList.length), [20, 20, 5, 0]);
    assert.notEqual(pages[0].commonQuestionList[0].id, pages[1].commonQuestionList[0].id);
  });
});
