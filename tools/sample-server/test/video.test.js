'use strict';
// The video courses: details with every kind of source, comment pages that
// agree with the home feed, and per-user writes readable under the state.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postForm } = require('../testing/helpers');

describe('video courses', () => {
  let server;
  let base;
  let token;
  const call = async (apiPath, params, headers = token ? { userToken: token } : {}) =>
    (await postForm(base, apiPath, { data: JSON.stringify(params) }, headers)).json;

  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(async () => {
    server.reset();
    token = null;
    const login = await call('up5/user/login', { uName: '13800138000', password: '123456' });
    token = JSON.stringify(login.data.userToken);
  });

  it('gives sv/detail with the channel, teachers, articles and sources of every kind', async () => {
    const { data } = await call('sv/detail', { videoId: '501' });
    assert.equal(data.video.videoTitle, '言语理解：逻辑填空的五种技巧');
    assert.equal(data.video.duration, 40);
    assert.deepEqual(data.video.playObjectList.map((s) => s.vtype), ['240P', '450P', '640P', '720P']);
    assert.match(data.video.playObjectList[3].vurl, /\/qxapp_server\/video\/media\/m1\/720P\.mp4$/);
    assert.equal(data.channel.channelName, '行测名师工作室');
    assert.equal(data.channel.fansCount, 1203);
    assert.ok(data.channel.channelUserList.some((teacher) => teacher.intro === ''));
    assert.match(data.articleList[0].content, /<img src="http:\/\/[^"]+video-1">/);
    assert.equal(data.comment, undefined, 'the demo user has not commented on 501 yet');
    assert.equal((await call('sv/detail', { videoId: '502' })).data.comment.userInfo.userId, '10001', "the demo user's own comment");

    const kinds = {};
    for (const id of ['502', '503', '504', '505']) kinds[id] = (await call('sv/detail', { videoId: id })).data.video.playObjectList;
    assert.deepEqual(kinds['502'].map((s) => s.vtype), ['450P', '720P']);
    assert.ok(kinds['503'].every((s) => s.vurl.endsWith('/index.m3u8')));
    assert.equal(kinds['504'][0].vurl, '');
    assert.match(kinds['505'][0].vurl, /video\/media\/m404\//);
    assert.equal((await call('sv/detail', { videoId: '999' })).respCode, '2004');
  });

  it('fills the course page: ten channel videos, three articles, half-star ratings and drawn avatars', async () => {
    const { data } = await call('sv/detail', { videoId: '501' });
    assert.equal(data.videoList.length + 1, 10, 'the channel has ten videos');
    assert.equal(data.articleList.length, 3);
    assert.ok(data.articleList.every((article) => article.content.startsWith('<p>')));
    const stars = new Set();
    for (let page = 1; page <= 3; page += 1) {
      for (const comment of (await call('sc/list', { itemId: '501', itemType: '1', page, size: 20 })).data.commentList) {
        stars.add(comment.star);
        assert.match(comment.userInfo.nickName, /[\u4e00-\u9fa5]/);
        assert.match(comment.createTime, /^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$/);
      }
    }
    assert.ok([...stars].every((star) => star >= 0 && star <= 5 && Number.isInteger(star * 2)));
    assert.ok(stars.has(0) && stars.has(3.5) && stars.has(5));
    const avatar = await fetch(data.channel.channelUserList[0].headUrl);
    assert.equal(avatar.status, 200);
    assert.equal(avatar.headers.get('content-type'), 'image/png');
    assert.deepEqual([...new Uint8Array(await avatar.arrayBuffer()).slice(1, 4)], [0x50, 0x4e, 0x47]);
  });

  it('pages comments by 20 with counts that agree with the home feed', async () => {
    const feed = (await call('index/newIndex', {})).data.recommendShowVideoList;
    const counts = Object.fromEntries(feed.map((video) => [String(video.videoId), video.commentCount]));
    assert.deepEqual(counts, { 501: 45, 502: 20, 503: 19, 504: 0, 505: 7 });
    const sizes = [];
    for (let page = 1; page <= 4; page += 1) {
      sizes.push((await call('sc/list', { itemId: '501', itemType: '1', page, size: 20 })).data.commentList.length);
    }
    assert.deepEqual(sizes, [20, 20, 5, 0]);
    const { data } = await call('sv/detail', { videoId: '501' });
    assert.equal(data.video.commentCount, '45');
    const first = (await call('sc/list', { itemId: '501', itemType: '1', page: 1, size: 20 })).data.commentList[0];
    const replies = await call('sc/replyList', { commentId: first.commentId, itemType: '1', page: 1, size: 20 });
    assert.equal(replies.data.replyList.length, 12);
    const mine = (await call('up5/show/comment/list/user', { page: 1, size: 20 })).data;
    assert.deepEqual([...new Set(mine.commentList.map((c) => c.type))].sort(), ['1', '2']);
    assert.ok(mine.commentList.every((c) => c.video.videoId));
  });

  it('records likes, favourites, follows, own edits, reports and play logs per user', async () => {
    const steps = [
      ['vote/add', { itemId: '501', itemType: '2' }, '000'],
      ['vote/add', { itemId: '501', itemType: '2' }, '2007'],
      ['remember/add', { itemId: '501', itemType: '3', moduleId: '7', favoriteId: '0' }, '000'],
      ['channelSubscribe/add', { channelId: '3001' }, '000'],
      ['sc/add', { content: '很实用', itemId: '504', type: '1', star: 5, itemType: '1' }, '000'],
      ['report/add', { itemId: '600001', content: '广告', itemType: '2' }, '000'],
      ['log/uploadVideoLog', { videoId: '501', duration: '12.5', playTime: '2026-10-15 08:00:00' }, '000'],
    ];
    for (const [apiPath, params, code] of steps) assert.equal((await call(apiPath, params)).respCode, code, apiPath);
    const { data } = await call('sv/detail', { videoId: '501' });
    assert.deepEqual([data.voteStatus, data.favoriteStatus, data.subscibeStatus, data.channel.fansCount], [true, true, true, 1204]);
    const others = (await call('sc/list', { itemId: '501', itemType: '1', page: 1, size: 20 })).data.commentList;
    const notMine = others.find((c) => c.userInfo.userId !== '10001');
    assert.equal((await call('sc/del', { commentId: notMine.commentId })).respCode, '2006');
    assert.equal((await call('channelSubscribe/cancel', { channelId: '3001' })).respCode, '000');
    const state = server.state.handlers.video;
    assert.equal(state.fansCount, 1203);
    assert.equal(state.reports.length, 1);
    assert.equal(state.playLogs[0].videoId, '501');
    assert.equal((await call('vote/add', { itemId: '501', itemType: '2' }, {})).respCode, '1');
  });

  it('keeps replies under their parent, lets only the author edit or delete, and lists the own comments newest first', async () => {
    const others = (await call('sc/list', { itemId: '501', itemType: '1', page: 1, size: 20 })).data.commentList;
    const parent = others[1];
    assert.equal(parent.replyCount, '2');
    assert.equal((await call('sc/add', { content: '同感，第三个技巧最实用', itemId: '501', type: '2', replyId: parent.commentId, star: 0, itemType: '1' })).respCode, '000');
    assert.equal((await call('sc/add', { content: '老师讲得很清楚', itemId: '501', type: '1', star: 4, itemType: '1' })).respCode, '000');
    const after = (await call('sc/list', { itemId: '501', itemType: '1', page: 1, size: 20 })).data.commentList;
    assert.equal(after[0].content, '老师讲得很清楚', 'a new comment leads the list');
    assert.equal(after[0].star, 4);
    assert.equal(after.find((c) => c.commentId === parent.commentId).replyCount, '3');
    const thread = (await call('sc/replyList', { commentId: parent.commentId, itemType: '1', page: 1, size: 20 })).data;
    assert.equal(thread.replyList.at(-1).content, '同感，第三个技巧最实用');
    assert.equal((await call('sv/detail', { videoId: '501' })).data.video.commentCount, '46', 'replies are not counted');

    const refusals = [
      ['sc/update', { commentId: parent.commentId, content: '改', star: 1.0 }, '只能修改自己的评论'],
      ['sc/del', { commentId: parent.commentId }, '只能删除自己的评论'],
    ];
    for (const [apiPath, params, respDesc] of refusals) assert.deepEqual(await call(apiPath, params), { respCode: '2006', respDesc });
    assert.equal((await call('sc/update', { commentId: after[0].commentId, content: '改过的点评', star: 3.5 })).respCode, '000');

    const mine = (await call('up5/show/comment/list/user', { page: 1, size: 20 })).data.commentList;
    assert.deepEqual(mine.slice(0, 2).map((c) => [c.type, c.content, c.star]), [['1', '改过的点评', 3.5], ['2', '同感，第三个技巧最实用', 0]]);
    assert.equal(mine[0].video.videoTitle, '言语理解：逻辑填空的五种技巧');
    assert.ok(mine.some((c) => c.type === '1' && c.video.videoTitle === '数量关系：速算与估算'));

    const reply = thread.replyList.at(-1);
    assert.equal((await call('sc/del', { commentId: reply.commentId })).respCode, '000');
    const again = (await call('sc/list', { itemId: '501', itemType: '1', page: 1, size: 20 })).data.commentList;
    assert.equal(again.find((c) => c.commentId === parent.commentId).replyCount, '2', 'a deleted reply leaves the count');
    assert.equal((await call('report/add', { itemId: parent.commentId, content: '人声攻击', itemType: '2' })).respCode, '000');
    assert.deepEqual(server.state.handlers.video.reports.at(-1), { uid: '10001', commentId: parent.commentId, content: '人声攻击' });
  });
});
