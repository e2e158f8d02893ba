'use strict';
// The site's pages at the server's root, read with GET under any host name,
// and the system messages' page bodies.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, control } = require('../testing/helpers');

describe('site pages and message bodies', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys(), { prefix: '/base' }));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  async function get(path, host = base) {
    const response = await fetch(`${host}${path}`);
    return { status: response.status, type: response.headers.get('content-type'), text: await response.text() };
  }

  it('serves the pages at the root, outside the API prefix, under any host name', async () => {
    const cases = [
      { path: '/beforereg', has: ['<title>QuorexDurel用户协议</title>', '一、协议的范围', '四、付费服务', '五、知识产权'] },
      { path: '/course?courseId=301', has: ['行测数量关系系统精讲班', 'href="_cmdhttp://live_personal_lessons%7C301_cmd"', '查看课程安排'] },
      { path: '/clientinfo', has: ['function notify_client_info', "location.href = 'http://client_info?from=page'"] },
      { path: '/guide', has: ['<title>2027国考备考指南</title>'] },
    ];
    const other = base.replace('127.0.0.1', 'localhost');
    for (const { path, has } of cases) {
      for (const host of [base, other]) {
        const page = await get(path, host);
        assert.equal(page.status, 200, path);
        assert.match(page.type, /^text\/html/);
        for (const text of has) assert.ok(page.text.includes(text), `${path} lacks ${text}`);
      }
    }
    assert.equal((await get('/base/beforereg')).status, 404, 'not under the API prefix');
  });

  it('answers a message page by id and refuses unknown ones', async () => {
    const reply = await postData(`${base}/base`, 'sysmsg/getMsg', { id: '12' });
    assert.equal(reply.respCode, '000');
    assert.match(reply.data.content, /<table/);
    assert.match(reply.data.content, /网上报名/);
    const refused = await postData(`${base}/base`, 'sysmsg/getMsg', { id: 404 });
    assert.deepEqual([refused.respCode, refused.respDesc], ['404', '消息不存在']);
  });
});
