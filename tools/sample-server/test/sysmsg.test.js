'use strict';
// System messages, live-lesson notices and feedback: the demo account's pages
// of messages, the details each type opens, the feedback upload with its
// refusals, and a feedback answered through the control interface.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control } = require('../testing/helpers');

const JPEG = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 0x4a, 0x46, 0x49, 0x46, 0, 1]);

describe('system messages', () => {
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

  const post = (apiPath, params, headers = session) => postData(base, apiPath, params, headers);
  async function upload(content, files = [], headers = session) {
    const form = new FormData();
    if (content !== undefined) form.append('content', content);
    form.append('platform', '2');
    for (const [name, bytes, type] of files) form.append('files[]', new Blob([bytes], { type }), name);
    const response = await fetch(`${base}/qxapp_server/suggestion`, { method: 'POST', headers, body: form });
    return response.json();
  }

  it('lists the user\'s messages newest first in pages, with size as text or number', async () => {
    const pages = [];
    for (const [page, size] of [[1, '10'], [2, 10], [3, '10'], [4, 10]]) pages.push((await post('sysmsg/listMsg', { page, size })).data);
    assert.deepEqual(pages.map((p) => p.length), [10, 10, 3, 0]);
    const all = pages.flat();
    assert.deepEqual(new Set(all.map((m) => m.type)), new Set([1, 2, 4, 6, 10]));
    assert.ok(all.every((m, i) => i === 0 || all[i - 1].createTime >= m.createTime));
    assert.ok(all.some((m) => m.title === '【直播提醒】申论大作文冲刺课今晚19:30开讲'));
    assert.equal(all.find((m) => m.type === 4).suggestionId, 501);
    assert.equal((await post('sysmsg/listMsg', { page: 1, size: 10 }, {})).respCode, '302');
  });

  it('marks a message read and answers each type\'s detail', async () => {
    assert.equal((await post('sysmsg/editRead', { id: 8 })).respCode, '000');
    const first = (await post('sysmsg/listMsg', { page: 1, size: 10 })).data;
    assert.equal(first.find((m) => m.id === 8).isRead, 1);

    const question = (await post('sysmsg/getMsg', { id: 8 })).data;
    assert.equal(question.questionId, '10001');
    assert.match(question.createTime, /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
    assert.equal(typeof question.correctDate, 'number');
    assert.equal((await post('sysmsg/getMsg', { id: 7 })).data.resolveId, '5203');

    const back = (await post('suggestion/back', { id: 501 })).data;
    assert.ok(back.reply);
    assert.ok(back.image1 && back.image2 && !back.image3);
    const picture = await fetch(back.image1);
    assert.equal(picture.headers.get('content-type'), 'image/png');
    assert.equal((await post('suggestion/back', { id: 501 }, {})).respCode, '302');
  });

  it('gives the three live-lesson notices: live now, ended, tomorrow', async () => {
    const cases = [[31, 30103, 1], [32, 30101, -1], [33, 30104, 0]];
    for (const [msgId, lessonId, status] of cases) {
      const { noticeData } = (await post('livePersonal/liveNotice', { msgId })).data;
      assert.equal(noticeData.lessonId, lessonId);
      assert.equal(noticeData.lessonStatus, status);
      assert.equal(noticeData.liveCourseData.courseTitle, '行测数量关系系统精讲班');
      assert.equal(noticeData.liveCourseData.teacherList.length, 2);
      assert.match(noticeData.liveCourseData.description, /<h3/);
      if (status === 0) assert.ok(noticeData.leftTime > 0 && noticeData.leftTime <= 48 * 3600);
    }
    assert.equal((await post('livePersonal/liveNotice', { msgId: 8 })).respCode, '404');
  });

  it('keeps a feedback with its pictures and refuses what is not one', async () => {
    const cases = [
      ['', [], '反馈内容不能为空'],
      ['   ', [], '反馈内容不能为空'],
      ['好', [['1.jpg', Buffer.from('not a picture'), 'image/jpeg']], '不是图片'],
      ['好', [['2.jpg', Buffer.concat([JPEG, Buffer.alloc(5 * 1024 * 1024)]), 'image/jpeg']], '超过5MB'],
    ];
    for (const [content, files, says] of cases) {
      const reply = await upload(content, files);
      assert.equal(reply.respCode, '301', says);
      assert.ok(reply.respDesc.includes(says), reply.respDesc);
    }
    const accepted = await upload('希望增加夜间模式', [['1.jpg', JPEG, 'image/jpeg'], ['2.jpg', JPEG, 'image/jpeg']]);
    assert.equal(accepted.respCode, '000');
    assert.equal(accepted.respDesc, '提交成功，感谢您的反馈！');

    const answered = (await control(base, 'POST', 'sysmsg', { answer: 'latest', reply: '夜间模式将在下个版本上线。' })).json;
    assert.ok(answered.ok);
    const newest = (await post('sysmsg/listMsg', { page: 1, size: 10 })).data[0];
    assert.deepEqual([newest.type, newest.suggestionId, newest.isRead], [4, answered.suggestionId, 0]);
    const back = (await post('suggestion/back', { id: newest.suggestionId })).data;
    assert.deepEqual([back.content, back.reply], ['希望增加夜间模式', '夜间模式将在下个版本上线。']);
    assert.equal((await (await fetch(back.image2)).arrayBuffer()).byteLength, JPEG.length);
    assert.equal((await control(base, 'POST', 'sysmsg', { answer: 9999, reply: 'x' })).status, 400);
  });
});
