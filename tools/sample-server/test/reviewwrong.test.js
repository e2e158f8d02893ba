'use strict';
// The wrong-question book's categories and the answer history: counted from
// what the user did (practice runs, hand-ins, removals), the demo account's
// seeded past, and the history's pages newest first.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control, newcomerSession } = require('../testing/helpers');
const bank = require('../bank');

describe('review centre: wrong-question book and answer history', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);
  const newcomer = () => newcomerSession(base);
  const count = (list, id) => list.find((c) => c.id === id)?.questionCount;
  const wrongChoice = (q) => String([0, 1, 2, 3].find((p) => !q.answers.includes(p)));

  it('refuses both paths without a session', async () => {
    for (const path of ['category/listByWrong', 'do/history']) {
      assert.equal((await post(path, { page: 1, size: 10 })).respCode, '1', path);
    }
  });

  it('lists the demo account categories with their wrong counts, a removed one at 0', async () => {
    const headers = await demoSession(base);
    const list = (await post('category/listByWrong', {}, headers)).data;
    for (const id of [20, 201, 2011, 2012, 10, 101, 1011, 50, 502, 5022, 202]) {
      assert.ok(list.some((c) => c.id === id), `category ${id} listed`);
    }
    assert.equal(count(list, 202), '0', 'its only wrong answer was removed');
    assert.ok(Number(count(list, 2011)) > 0);
    assert.equal(Number(count(list, 201)), Number(count(list, 2011)) + Number(count(list, 2012)));
    assert.ok(list.every((c) => typeof c.questionCount === 'string' && c.pid !== undefined));

    const wrong = await post('question/getWrong', { categoryIds: ['2011'], page: 1, size: 20 }, headers);
    assert.equal(wrong.data.length, Number(count(list, 2011)), 'the practice screen pages through the same questions');
  });

  it('counts a newcomer practice answer until it is removed from the book', async () => {
    const headers = await newcomer();
    assert.deepEqual((await post('category/listByWrong', {}, headers)).data, []);
    const q = bank.questionsIn([3011])[0];
    await post('do/practice', {
      doQuestion: { id: '', moduleId: '1', categoryId: '3011', doCount: 1 },
      doQuestionDetails: [{ questionId: q.questionId, userChoice: wrongChoice(q), doTime: '9' }],
    }, headers);
    let list = (await post('category/listByWrong', {}, headers)).data;
    assert.deepEqual(list.map((c) => [c.id, c.questionCount]), [[30, '1'], [301, '1'], [3011, '1']]);
    await post('wrong/remove', { questionId: q.questionId }, headers);
    list = (await post('category/listByWrong', {}, headers)).data;
    assert.equal(count(list, 3011), '0');
  });

  it('pages the history newest first with every kind of run and times in milliseconds', async () => {
    const headers = await demoSession(base);
    const first = (await post('do/history', { page: 1, size: 10 }, headers)).data;
    const second = (await post('do/history', { page: 2, size: 10 }, headers)).data;
    const rows = [...first, ...second];
    assert.equal(first.length, 10);
    const modules = new Set(rows.map((r) => r.moduleId));
    for (const m of ['1', '2', '3', '8', '5']) assert.ok(modules.has(m), `module ${m}`);
    for (let i = 1; i < rows.length; i += 1) assert.ok(rows[i - 1].createTime >= rows[i].createTime, 'newest first');
    assert.ok(rows.every((r) => r.createTime > 1e12), 'milliseconds');
    const test = rows.find((r) => r.moduleId === '2');
    assert.equal(test.subjectTitle, '工程问题专项测试');
    assert.equal(test.categoryId, '2011');
    assert.ok(test.score !== undefined && test.rank !== undefined, 'the report reads the score summary');
    const run = rows.find((r) => r.moduleId === '1' && r.categoryName === '工程问题');
    assert.deepEqual([run.questionCount, run.doRightCount], ['6', '3']);
    const history = await post('question/getHistory', { id: run.id, moduleId: '1' }, headers);
    assert.equal(history.data.length, 6, 'the run opens its questions');
    const mock = rows.find((r) => r.moduleId === '8');
    assert.match(mock.subjectId, /^\d+$/);
  });

  it('shows what a newcomer hands in on the first page', async () => {
    const headers = await newcomer();
    assert.deepEqual((await post('do/history', { page: 1, size: 10 }, headers)).data, []);
    const q = bank.questionsIn([2011])[0];
    await post('do/practice', {
      doQuestion: { id: '', moduleId: '1', categoryId: '2011', doCount: 1 },
      doQuestionDetails: [{ questionId: q.questionId, userChoice: wrongChoice(q), doTime: '9' }],
    }, headers);
    const rows = (await post('do/history', { page: 1, size: 10 }, headers)).data;
    assert.equal(rows.length, 1);
    assert.deepEqual([rows[0].categoryName, rows[0].questionCount, rows[0].doRightCount], ['工程问题', '1', '0']);
  });
});
