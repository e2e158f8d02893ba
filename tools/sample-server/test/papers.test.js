'use strict';
// The paper catalogue and the paper lists: papers built from the bank with
// consistent parts, paging by ten, and each user's best score and rank
// following the hand-ins.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control } = require('../testing/helpers');
const bank = require('../bank');
const papers = require('../bank/papers');
const { recordPaperScore } = require('../handlers/papers');

describe('paper catalogue', () => {
  it('holds about 25 papers of each kind with their own ids and titles', () => {
    for (const type of [papers.REAL, papers.MOCK]) {
      const list = papers.papersOf(type);
      assert.ok(list.length > 20 && list.length <= 30, `${type}: ${list.length}`);
      assert.ok(list.every((p) => p.questionType === type));
    }
    assert.equal(new Set(papers.PAPERS.map((p) => p.subjectId)).size, papers.PAPERS.length);
    assert.equal(new Set(papers.PAPERS.map((p) => p.title)).size, papers.PAPERS.length);
    assert.ok(papers.papersOf(papers.REAL).every((p) => /^\d{4}年.+真题/.test(p.title)));
  });

  it('gives every paper 20 to 120 distinct bank questions covered by consecutive parts', () => {
    const sections = new Map(bank.CATEGORIES.filter((c) => c.pid === 1).map((c) => [c.name, c.id]));
    for (const paper of papers.PAPERS) {
      const n = paper.questions.length;
      assert.ok(n >= 20 && n <= 120, `${paper.subjectId}: ${n}`);
      assert.equal(new Set(paper.questions.map((q) => q.questionId)).size, n, `${paper.subjectId}: a question twice`);
      assert.ok([1800, 3600, 5400, 7200].includes(paper.doTime));
      let next = 1;
      for (const part of paper.parts) {
        assert.equal(part.beginNo, next, `${paper.subjectId}: parts leave no gap`);
        assert.ok(part.endNo >= part.beginNo);
        const section = sections.get(part.categoryName);
        assert.ok(section, `${part.categoryName} is a section of the bank`);
        const inPart = paper.questions.slice(part.beginNo - 1, part.endNo);
        const leaves = new Set(bank.questionsIn([section]).map((q) => q.questionId));
        assert.ok(inPart.every((q) => leaves.has(q.questionId)), `${paper.subjectId} ${part.partName}: questions of its section`);
        next = part.endNo + 1;
      }
      assert.equal(next, n + 1, `${paper.subjectId}: parts cover the paper`);
    }
  });

  it('keeps a material\'s questions together', () => {
    for (const paper of papers.PAPERS) {
      const places = new Map();
      paper.questions.forEach((q, i) => {
        if (q.material === undefined) return;
        const key = typeof q.material === 'string' ? q.material : q.material.picture;
        places.set(key, [...(places.get(key) ?? []), i]);
      });
      for (const at of places.values()) {
        assert.equal(at.at(-1) - at[0], at.length - 1, `${paper.subjectId}: a material split`);
      }
    }
  });

  it('numbers the reply elements within the paper', () => {
    const paper = papers.paperOf('31002');
    const elements = papers.elementsOf(paper, (name) => `http://host/${name}`);
    assert.deepEqual(elements.map((e) => e.subjectQuestionNo), paper.questions.map((_, i) => String(i + 1)));
    assert.ok(elements.every((e) => e.subjectTitle === paper.title));
    assert.equal(papers.paperOf(31002), paper, 'a number finds the paper too');
    assert.equal(papers.paperOf('nope'), undefined);
  });
});

describe('paper lists', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const list = (params, headers) => postData(base, 'subject/list', params, headers);
  const handIn = (headers, subjectId, score) => recordPaperScore(
    { server, session: () => server.sessionFor({ usertoken: headers.userToken }) }, subjectId, score);

  it('pages each kind by ten, the last page short and past the end empty', async () => {
    for (const type of [11, 12]) {
      const all = papers.papersOf(type);
      const pages = [];
      for (let page = 1; page <= 4; page += 1) pages.push((await list({ questionType: type, page, size: '10' })).data);
      assert.deepEqual(pages.map((p) => p.length), [10, 10, all.length - 20, 0]);
      assert.deepEqual(pages.flat().map((row) => row.questionSubjectId), all.map((p) => p.subjectId));
      const first = pages[0][0];
      assert.equal(first.questionType, String(type));
      assert.equal(first.doTime, String(all[0].doTime));
      assert.equal(first.questionCount, String(all[0].questions.length));
      assert.equal(first.questionSubjectTitle, all[0].title);
    }
  });

  it('refuses an unknown kind', async () => {
    for (const questionType of [undefined, 13, 'x']) {
      assert.equal((await list({ questionType, page: 1, size: '10' })).respCode, '2002');
    }
  });

  it('shows no score or rank before a hand-in, then the best score and its rank', async () => {
    const me = await demoSession(base);
    const before = (await list({ questionType: 11, page: 1, size: '10' }, me)).data[0];
    assert.equal(before.score, '0');
    assert.equal(before.rank, '0');
    const crowd = Number(before.doUsersCount);

    const low = handIn(me, before.questionSubjectId, 40);
    const high = handIn(me, before.questionSubjectId, 85);
    const again = handIn(me, before.questionSubjectId, 60);
    assert.equal(low.doUsersCount, crowd + 1, 'the user joins the count once');
    assert.ok(high.rank < low.rank, 'a better score ranks higher');
    assert.deepEqual(again, high, 'a worse hand-in keeps the best');

    const after = (await list({ questionType: 11, page: 1, size: '10' }, me)).data[0];
    assert.equal(after.score, '85');
    assert.equal(after.rank, String(high.rank));
    assert.equal(after.doUsersCount, String(crowd + 1));
    const stranger = (await list({ questionType: 11, page: 1, size: '10' })).data[0];
    assert.equal(stranger.score, '0', 'without a session nobody\'s score shows');
  });

  it('brings the demo account\'s earlier best scores, kept unless beaten', async () => {
    const me = await demoSession(base);
    const row = async () => (await list({ questionType: 11, page: 1, size: '10' }, me)).data
      .find((paper) => paper.questionSubjectId === '31004');
    const seeded = await row();
    assert.equal(seeded.score, '76');
    assert.ok(Number(seeded.rank) > 1 && Number(seeded.rank) < Number(seeded.doUsersCount));
    assert.equal(handIn(me, '31004', 60).score, 76, 'a worse sitting keeps the earlier best');
    assert.equal(handIn(me, '31004', 90).score, 90);
    assert.equal((await row()).score, '90');
    const stranger = (await list({ questionType: 11, page: 1, size: '10' })).data
      .find((paper) => paper.questionSubjectId === '31004');
    assert.equal(stranger.score, '0', 'another user has no such history');
  });

  it('records nothing without a session or for an unknown paper', async () => {
    const me = await demoSession(base);
    assert.equal(handIn({ userToken: '{}' }, '31001', 50), null);
    assert.equal(handIn(me, '99999', 50), null);
    assert.equal(handIn(me, '31001', 'lots'), null);
    assert.deepEqual(server.state.handlers.papers.best, {});
  });
});
