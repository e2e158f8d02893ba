'use strict';
// What in-app links and push messages ask of the server: one online mock,
// a live course's sign-up state, and the read report of a system message,
// with their refusals.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control } = require('../testing/helpers');

describe('links and messages', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);
  const logIn = () => demoSession(base);

  it('gives one online mock by its subject id and refuses an unknown one', async () => {
    const reply = await post('onlineExam/info', { subjectInfoId: 41020 });
    assert.equal(reply.respCode, '000');
    assert.equal(reply.data.subjectInfo.questionSubjectId, 41020);
    assert.ok(reply.data.subjectInfo.startTime > Date.now());
    assert.equal((await post('onlineExam/info', { subjectInfoId: 999 })).respCode, '2004');
    assert.equal((await post('onlineExam/info', {})).respCode, '2004');
  });

  it('opens the lessons only for a candidate signed up to the course', async () => {
    const headers = await logIn();
    const bought = await post('api/liveCourse/info', { courseId: 301 }, headers);
    assert.equal(bought.data.signStatus, 2);
    assert.equal(bought.data.course.courseTitle, '行测数量关系系统精讲班');
    assert.equal((await post('api/liveCourse/info', { courseId: 301 })).data.signStatus, 1);
    const other = await post('api/liveCourse/info', { courseId: 302 }, headers);
    assert.equal(other.data.signStatus, 1);
    assert.match(other.data.course._live_course_info_wap_url, /courseId_=302$/);
    assert.equal((await post('api/liveCourse/info', { courseId: 1 }, headers)).respCode, '404');
  });

  it('records every read report, marks known messages read and refuses the rest', async () => {
    const headers = await logIn();
    assert.equal((await post('sysmsg/editRead', { id: 7 }, headers)).respCode, '000');
    assert.equal((await post('sysmsg/editRead', { id: 70 }, headers)).respCode, '404');
    assert.equal((await post('sysmsg/editRead', {}, headers)).respCode, '301');
    const state = (await control(base, 'GET', 'state')).json.handlers.sysmsg;
    assert.equal(state.messages[7].isRead, 1);
    assert.deepEqual(state.reads.map((read) => read.id), [7, 70, null]);
    assert.equal(state.reads[0].userId, '10001');
  });
});
