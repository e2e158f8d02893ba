'use strict';
// The exam-point lessons by category and by id, their picture, and the
// user's favourite and note of a lesson as both favourite roads file them.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control } = require('../testing/helpers');
const { CATEGORIES } = require('../bank/categories');

describe('exam-point lessons', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);

  it('lists the lessons of the categories asked, in order, as HTML with the method, an example and a picture', async () => {
    const reply = await post('resolve/list', { categoryIds: [1021, 2012] });
    assert.equal(reply.respCode, '000');
    assert.deepEqual(reply.data.map((l) => l.id), [10211, 10212, 10213, 20121]);
    const [first] = reply.data;
    assert.equal(first.title, '主旨概括题的解题方法');
    assert.equal(first.name, '主旨概括', 'the exam point by its own name');
    assert.match(first.content, /【方法】.*【例题】.*【解析】/s);
    const src = first.content.match(/<img src="([^"]+)"/)[1];
    const picture = await fetch(src);
    assert.equal(picture.headers.get('content-type'), 'image/png');
    assert.ok((await picture.arrayBuffer()).byteLength > 1000);
    assert.equal(first.remember, undefined, 'no favourite without a session');
  });

  it('has one to three lessons with a worked example for every leaf of the bank, 主旨概括 three', async () => {
    const leaves = CATEGORIES.filter((c) => c.leaf);
    const reply = await post('resolve/list', { categoryIds: leaves.map((c) => c.id) });
    const counts = new Map(leaves.map((c) => [c.id, 0]));
    for (const lesson of reply.data) {
      counts.set(lesson.categoryId, counts.get(lesson.categoryId) + 1);
      assert.match(lesson.content, /【方法】.*【例题】.*【解析】/s, lesson.title);
    }
    for (const [id, count] of counts) assert.ok(count >= 1 && count <= 3, `${id}: ${count}`);
    assert.equal(counts.get(1021), 3);
    assert.equal((await post('resolve/list', { categoryIds: '5021' })).data[0].id, 50211);
    const chart = reply.data.find((l) => l.categoryId === 4013).content.match(/<img src="([^"]+)"/)[1];
    assert.equal((await fetch(chart)).status, 200);
  });

  it('gives the lesson tree: the bank\'s categories, a top level without children and an orphan', async () => {
    const reply = await post('category/resolve', {});
    assert.equal(reply.respCode, '000');
    const byId = new Map(reply.data.map((c) => [c.id, c]));
    assert.equal(byId.size, CATEGORIES.length + 2);
    for (const c of CATEGORIES) assert.deepEqual([byId.get(c.id).pid, byId.get(c.id).name], [c.pid, c.name]);
    assert.deepEqual(byId.get(60), { id: 60, pid: 1, name: '申论', questionCount: 0, rank: 0, userDoCount: 0, userDoRightCount: 0, doUsersCount: 0 });
    assert.equal(reply.data.filter((c) => c.pid === 60).length, 0);
    assert.equal(byId.has(byId.get(7001).pid), false, 'the orphan\'s parent is missing');
    assert.ok(byId.get(1021).questionCount > 0);
  });

  it('answers one lesson by id and refuses what it cannot answer', async () => {
    const cases = [
      [{ reqId: '10212', reqType: '4' }, '000'],
      [{ reqId: '99', reqType: '4' }, '2015'],
      [{ reqId: '1021', reqType: '4' }, '000'],
      [{ reqType: '4' }, '2002'],
    ];
    for (const [params, code] of cases) assert.equal((await post('resolve/get', params)).respCode, code, JSON.stringify(params));
    assert.equal((await post('resolve/list', { categoryIds: [] })).respCode, '2002');
    assert.equal((await post('resolve/get', { reqId: '10212' })).data.title, '主旨概括题的常见干扰项');
    assert.equal((await post('resolve/get', { reqId: '1021', reqType: '4' })).data.id, 10211, 'a category: its first lesson');
  });

  it('carries the favourite and note of either road, and a mock cancel takes away a folder filing', async () => {
    const demo = await demoSession(base);
    const lesson = async () => (await post('resolve/get', { reqId: '10211', reqType: '4' }, demo)).data;
    // The mock screens' favourite.
    assert.equal((await post('remember/add', { itemType: '1', itemId: 10211, moduleId: 8, favoriteId: '' }, demo)).respCode, '000');
    assert.ok(Number((await lesson()).remember.id) > 0);
    assert.equal((await post('remember/cancel', { itemType: '1', itemId: 10211 }, demo)).respCode, '000');
    assert.equal((await lesson()).remember, undefined);
    // The folder chooser's favourite, cancelled as the mock screens cancel.
    assert.equal((await post('remember/addOrCancelReme', { typ: '1', resolveId: '10211', moduleId: '8', favoriteId: '' }, demo)).respCode, '000');
    assert.ok(Number((await lesson()).remember.id) > 0);
    assert.equal((await post('remember/cancel', { itemType: '1', itemId: 10211 }, demo)).respCode, '000');
    assert.equal((await lesson()).remember, undefined);
    assert.equal((await post('remember/cancel', { itemType: '1', itemId: 10211 }, demo)).respCode, '2011');
    // The note editor's note on a lesson.
    assert.equal((await post('note/operateNote', { typ: '1', resolveId: '10211', moduleId: '8', note: '先找主题词' }, demo)).respCode, '000');
    const listed = (await post('resolve/list', { categoryIds: [1021] }, demo)).data[0];
    assert.equal(listed.note.note, '先找主题词');
  });

  it('names a lesson by a favourite or note record of the user, a lesson id or an exam point', async () => {
    const demo = await demoSession(base);
    const filed = await post('remember/addOrCancelReme', { typ: '1', resolveId: '10212', moduleId: '5', favoriteId: '' }, demo);
    assert.ok(Number(filed.data.id) > 0, 'the add names the new favourite');
    await post('note/operateNote', { typ: '1', resolveId: '20121', moduleId: '5', note: '先看设问' }, demo);
    const noteId = (await post('resolve/get', { reqId: '20121', reqType: '3' }, demo)).data.note.id;
    const cases = [
      [{ reqId: filed.data.id, reqType: '1' }, 10212],
      [{ reqId: noteId, reqType: '2' }, 20121],
      [{ reqId: '30411', reqType: '3' }, 30411],
      [{ reqId: '1021', reqType: '4' }, 10211],
    ];
    for (const [params, lessonId] of cases) {
      assert.equal((await post('resolve/get', params, demo)).data?.id, lessonId, JSON.stringify(params));
    }
    // A record id of nobody's lesson, or without a session, names nothing.
    assert.equal((await post('resolve/get', { reqId: '999', reqType: '1' }, demo)).respCode, '2015');
    assert.equal((await post('resolve/get', { reqId: noteId, reqType: '2' })).respCode, '2015');
  });
});
