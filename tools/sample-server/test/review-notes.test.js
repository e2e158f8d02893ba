'use strict';
// The review centre's notes list: the user's notes newest first, ten a
// page, with their kind, time in milliseconds and the ids the client sends
// back to open or delete them.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control } = require('../testing/helpers');

describe('note/listNote', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);
  const page = (headers, number, size = 10) => post('note/listNote', { page: number, size }, headers);

  it('gives the demo account its 23 notes over three pages, newest first', async () => {
    const headers = await demoSession(base);
    const pages = [await page(headers, 1), await page(headers, 2), await page(headers, 3), await page(headers, 4)];
    assert.deepEqual(pages.map((reply) => reply.respCode), ['000', '000', '000', '000']);
    assert.deepEqual(pages.map((reply) => reply.data.length), [10, 10, 3, 0]);
    const notes = pages.flatMap((reply) => reply.data);
    assert.match(notes[0].note, /^注意“但是”后的转折/);
    assert.match(notes[1].note, /^工程问题先设总量为最小公倍数/);
    const times = notes.map((note) => note.createTime);
    assert.ok(times.every((time) => Number.isInteger(time) && time > 1e12), 'milliseconds as numbers');
    assert.deepEqual(times, [...times].sort((a, b) => b - a));
    assert.equal(new Set(notes.map((note) => note.id)).size, 23);
    const question = notes.find((note) => note.typ === '0');
    const lesson = notes.find((note) => note.typ === '1');
    assert.match(question.questionId, /^[0-9]+$/);
    assert.match(lesson.resolveId, /^[0-9]+$/);
  });

  it('puts a note just written first and leaves out one deleted by its kind and id', async () => {
    const headers = await demoSession(base);
    const questionId = (await post('question/practice', { categoryIds: ['1011'], page: 1, size: '10' }, headers)).data[0].questionId;
    const saved = await post('note/operateNote', { typ: '0', questionId, note: '先看搭配', id: '', moduleId: '1' }, headers);
    assert.equal(saved.respCode, '000');
    const [mine] = (await page(headers, 1)).data;
    assert.deepEqual([mine.note, mine.questionId, mine.typ], ['先看搭配', questionId, '0']);

    const oldest = (await page(headers, 3)).data.at(-1);
    for (const note of [mine, oldest]) {
      assert.equal((await post('note/operateNote', { typ: note.typ, id: note.id }, headers)).respCode, '000');
    }
    const left = [...(await page(headers, 1, 50)).data];
    assert.equal(left.length, 22);
    assert.ok(!left.some((note) => note.id === mine.id || note.id === oldest.id));
  });

  it('refuses a caller without a session and pages it cannot read', async () => {
    const headers = await demoSession(base);
    const cases = [
      [{ page: 1, size: 10 }, undefined, '1'],
      [{ page: 0, size: 10 }, headers, '2002'],
      [{ page: 1 }, headers, '2002'],
      [{ page: 'x', size: 10 }, headers, '2002'],
      [{ page: 1, size: 500 }, headers, '2002'],
    ];
    for (const [params, session, code] of cases) {
      const reply = await post('note/listNote', params, session);
      assert.equal(reply.respCode, code, JSON.stringify(params));
      assert.ok(reply.respDesc.length > 0);
    }
  });
});
