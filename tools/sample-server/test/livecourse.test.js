'use strict';
// The live courses per user: the catalogue in pages, own courses, lessons
// in three groups, entering a room, chat history pages, recordings, one-time
// credentials and the pages at the web site's root that spend them.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control } = require('../testing/helpers');
const { LESSONS } = require('../media/recipe');

describe('live courses', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);

  it('lists 23 courses on two pages, bought ones marked for their buyer only', async () => {
    const headers = await demoSession(base);
    const first = (await post('api/liveCourse/list', { page: 1, size: 20 }, headers)).data.liveCourseList;
    const second = (await post('api/liveCourse/list', { page: 2, size: 20 }, headers)).data.liveCourseList;
    assert.equal(first.length, 20);
    assert.equal(second.length, 3);
    assert.equal(first[0].courseTitle, '行测数量关系系统精讲班');
    assert.equal(first[0].isUserBuy, 1);
    assert.equal((await post('api/liveCourse/list', { page: 1, size: 20 })).data.liveCourseList[0].isUserBuy, 0);
    assert.deepEqual(new Set(first.concat(second).map((c) => c.status)), new Set(['0', '1', '2', '3', '4']));
    const mine = (await post('livePersonal/myCourse/list', { page: 1, size: 20 }, headers)).data.myCourseList;
    assert.deepEqual(mine.map((c) => c.startState), ['1', '0', '-1']);
  });

  it('sorts lessons into three groups and enters live rooms by their rules', async () => {
    const headers = await demoSession(base);
    const lessons = (await post('livePersonal/lessons', { courseId: '301' }, headers)).data.lessonsData;
    assert.deepEqual([lessons.livingLesson.length, lessons.playBackLesson.length, lessons.notStartLesson.length], [3, 2, 3]);
    const only = (await post('livePersonal/lessons', { courseId: '309' }, headers)).data.lessonsData;
    assert.deepEqual([only.livingLesson.length, only.notStartLesson.length, only.playBackLesson.length], [0, 0, 3]);
    const room = (await post('api/liveCourse/enterRoom', { lessonId: 30103 }, headers)).data;
    assert.equal(room.allow, 1);
    // The lesson's own live source, the same address at every entry.
    assert.equal(room.livePlayerUrl, await server.live.addressOf(30103));
    assert.equal((await post('api/liveCourse/enterRoom', { lessonId: 30103 }, headers)).data.livePlayerUrl, room.livePlayerUrl);
    assert.equal(room.liveSocketUrl, `${base}/`);
    assert.equal((await post('api/liveCourse/enterRoom', { lessonId: 30113 }, headers)).data.allow, 0);
    assert.equal((await post('api/liveCourse/enterRoom', { lessonId: 30114 }, headers)).data.livePlayerUrl, '');
    assert.equal((await post('api/liveCourse/enterRoom', { lessonId: 30104 }, headers)).respCode, '404');
  });

  it('pages the chat history from the newest page down, and replays recordings newest first', async () => {
    const newest = (await post('chatlog/liveChatLog', { lessonId: 30101, milliseconds: 1800000000000, size: 20 })).data;
    assert.deepEqual([newest.index, newest.count, newest.chatLogDatas.length], [2, 45, 5]);
    const before = (await post('chatlog/liveChatLog', { lessonId: 30101, milliseconds: 1800000000000, page: 1, size: 20 })).data;
    assert.equal(before.chatLogDatas.length, 20);
    assert.ok(before.chatLogDatas.at(-1).createTime < newest.chatLogDatas[0].createTime);
    // The live lesson's history is its room's: before the three newest, twelve.
    const room = (await post('chatlog/liveChatLog', { lessonId: 30103, milliseconds: Date.now() + 3600000, size: 20 })).data;
    const shown = room.chatLogDatas.slice(-3)[0].createTime;
    assert.equal((await post('chatlog/liveChatLog', { lessonId: 30103, milliseconds: shown, size: 20 })).data.count, 12);
    const withChat = (await post('liveLesson/playback', { lessonId: '30101' })).data;
    assert.ok(withChat.chatLogs[0].seconds > withChat.chatLogs.at(-1).seconds);
    assert.equal((await post('liveLesson/playback', { lessonId: '30102' })).data.chatLogs.length, 0);
    assert.ok(withChat.chatLogs[0].seconds < 360, 'within the six minutes of the recording');
  });

  it('hands out for every recorded lesson the recording the media recipe makes, under its title', async () => {
    const headers = await demoSession(base);
    const recorded = [];
    for (const courseId of ['301', '309']) {
      const lessons = (await post('livePersonal/lessons', { courseId }, headers)).data.lessonsData;
      recorded.push(...lessons.playBackLesson);
    }
    assert.ok(recorded.length > 0);
    for (const lesson of recorded) {
      assert.equal(lesson.playbakUrl, `${base}/qxapp_server/media/lesson/${lesson.id}/index.m3u8`);
      assert.equal(LESSONS[lesson.id]?.title, lesson.lessonTitle, `the recording of ${lesson.id}`);
      const played = (await post('liveLesson/playback', { lessonId: lesson.id }, headers)).data;
      assert.equal(played.lesson.playbakUrl, lesson.playbakUrl);
    }
  });

  it('gives a one-time credential that the sales page spends', async () => {
    assert.equal((await post('credentials/generate', { platform: '2' })).data.credentials, undefined);
    assert.equal((await post('credentials/generate', { account: '13800138000', password: 'x', platform: '2' })).respCode, '001');
    const { credentials } = (await post('credentials/generate', { account: '13800138000', password: '123456', platform: '2' })).data;
    const url = `${base}/liveCourse/info?courseId_=302&_credentials_to_log=${encodeURIComponent(credentials)}`;
    assert.match(await (await fetch(url)).text(), /已登录，可直接报名/);
    assert.match(await (await fetch(url)).text(), /请先登录后报名/);
  });
});
