'use strict';
// Timed tests and papers: a paper's questions and parts, hand-ins graded
// against the bank with rank and per-part results, and the refusals.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, newcomerSession, control } = require('../testing/helpers');
const bank = require('../bank');
const papers = require('../bank/papers');

describe('timed tests and papers', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);
  const rightChoice = (q) => q.answers.join('|');
  const wrongChoice = (q) => String([0, 1, 2, 3].find((p) => !q.answers.includes(p)));
  const handIn = (subjectId, moduleId, details) => ({
    doQuestionDetails: details,
    doQuestion: { moduleId, startTime: '1700000000', endTime: '1700000600', doTime: 600, subjectId,
      doCount: details.length, doRightCount: 0 },
  });
  const detail = (q, choice) => ({ questionId: q.questionId, userChoice: choice, isRight: 1, doTime: 5 });

  it('serves a paper of 20 to 120 questions with parts that cover it', async () => {
    for (const paper of [papers.papersOf(11)[0], papers.papersOf(12).at(-1)]) {
      const questions = await post('question/exam', { subjectId: paper.subjectId });
      assert.equal(questions.respCode, '000');
      assert.ok(questions.data.length >= 20 && questions.data.length <= 120);
      const parts = await post('subject/part', { id: paper.subjectId });
      assert.equal(parts.data[0].beginNo, 1);
      assert.equal(parts.data.at(-1).endNo, questions.data.length);
    }
  });

  it("sends the user's own note and favourite with a test's and a paper's questions", async () => {
    const headers = await signIn();
    const paper = papers.papersOf(11)[0];
    const testId = (await post('question/testing', { categoryIds: ['1011'] }, headers)).data.questionInfos[0].questionId;
    const paperId = (await post('question/exam', { subjectId: paper.subjectId }, headers)).data[0].questionId;
    for (const id of [testId, paperId]) {
      await post('remember/addOrCancelReme', { typ: '0', questionId: id, moduleId: '2', favoriteId: '' }, headers);
      await post('note/operateNote', { typ: '0', questionId: id, note: '留意干扰项', id: '', moduleId: '2', userChoice: '' }, headers);
    }
    const replies = [
      (await post('question/testing', { categoryIds: ['1011'] }, headers)).data.questionInfos[0],
      (await post('question/exam', { subjectId: paper.subjectId }, headers)).data[0],
    ];
    for (const reply of replies) {
      assert.equal(reply.note.note, '留意干扰项', reply.questionId);
      assert.ok(Number(reply.remember.id) > 0, reply.questionId);
    }
    const anonymous = (await post('question/exam', { subjectId: paper.subjectId })).data[0];
    assert.deepEqual([anonymous.note, anonymous.remember], [{}, {}], "another's records stay theirs");
  });

  it('refuses unknown papers and missing ids', async () => {
    const cases = [
      ['question/exam', { subjectId: '1' }, '2004'],
      ['question/exam', {}, '2002'],
      ['subject/part', { id: 'x' }, '2004'],
      ['subject/part', {}, '2002'],
    ];
    for (const [apiPath, params, code] of cases) assert.equal((await post(apiPath, params)).respCode, code, apiPath);
  });

  it('grades a test hand-in against the bank and keeps it for the report', async () => {
    const headers = await signIn();
    const test = await post('question/testing', { categoryIds: ['1011'] }, headers);
    const questions = test.data.questionInfos.map((q) => bank.BY_QUESTION.get(q.questionId));
    const details = questions.slice(0, 4).map((q, i) => detail(q, i < 3 ? rightChoice(q) : wrongChoice(q)));
    details.push({ questionId: '999999', userChoice: '0', isRight: 1, doTime: 1 });
    const reply = await post('do/testing', handIn(test.data.subjectId, '2', details), headers);
    assert.equal(reply.respCode, '000');
    assert.equal(reply.data.doCount, '4', 'questions of another subject are not graded');
    assert.equal(reply.data.doRightCount, '3');
    assert.equal(reply.data.score, String(Math.round(300 / questions.length)));
    assert.equal(reply.data.rank, '1');
    assert.equal(reply.data.doUsersCount, '1');
    assert.match(reply.data.subjectTitle, /专项测试$/);
    assert.ok(reply.data.advise.length > 0);
    const kept = (await control(base, 'GET', 'state')).json.handlers.exam.records[reply.data.doQuestionId];
    assert.equal(kept.answers[questions[3].questionId].isRight, '0');
    assert.equal(kept.questionIds.length, questions.length);
    const history = await post('question/getHistory', { id: reply.data.doQuestionId, moduleId: '2' }, headers);
    assert.equal(history.respCode, '000');
    assert.deepEqual(history.data.map((q) => q.questionId), kept.questionIds);
    assert.equal(history.data[3].isRight, '0');
  });

  it("gives a paper's key to the control interface, and the history marks each question by it", async () => {
    const headers = await signIn();
    const paper = papers.paperOf('31001');
    const key = (await control(base, 'POST', 'exam', { key: paper.subjectId })).json;
    assert.equal(key.questions.length, paper.questions.length);
    assert.deepEqual(key.questions[0], { no: 1, questionId: paper.questions[0].questionId,
      answers: paper.questions[0].answers, single: true, textLength: 27 });
    // Right by the key for the first 71, one wrong, the rest left open.
    const details = key.questions.slice(0, 72).map((k, i) => ({
      questionId: k.questionId, userChoice: i < 71 ? k.answers.join('|') : wrongChoice(paper.questions[i]), doTime: 3 }));
    const reply = await post('do/exam', handIn(paper.subjectId, '3', details), headers);
    assert.equal(reply.data.doRightCount, '71');
    const history = (await post('question/getHistory', { id: reply.data.doQuestionId, moduleId: '3' }, headers)).data;
    assert.equal(history.length, paper.questions.length);
    assert.deepEqual([history[70].isRight, history[71].isRight, history[72].isRight], ['1', '0', '0']);
    assert.equal(history[72].userChoice, '', 'a question left open has no answer');
    assert.equal((await control(base, 'POST', 'exam', { key: 'x' })).status, 404);
  });

  it('grades a paper per exam point and gives the standing of the paper list', async () => {
    const headers = await signIn();
    const paper = papers.papersOf(12).find((p) => p.questions.length === 20);
    const details = paper.questions.map((q) => detail(q, rightChoice(q)));
    const reply = await post('do/exam', handIn(paper.subjectId, '4', details), headers);
    assert.equal(reply.respCode, '000');
    assert.equal(reply.data.score, '100');
    assert.equal(reply.data.subjectTitle, paper.title);
    // The exam points: each category of the paper's questions once, in paper order, with its lesson id.
    const ids = [...new Set(paper.questions.map((q) => String(q.categoryId)))];
    assert.deepEqual(reply.data.categorys.map((c) => c.id), ids);
    assert.ok(reply.data.categorys.every((c) => c.name !== '' && c.doRightCount === c.questionCount));
    assert.equal(reply.data.categorys.reduce((sum, c) => sum + c.questionCount, 0), paper.questions.length);
    const list = await post('subject/list', { questionType: 12, page: 1, size: '100' }, headers);
    const row = list.data.find((r) => r.questionSubjectId === paper.subjectId);
    assert.equal(row.rank, reply.data.rank);
    assert.equal(row.score, '100');
  });

  it('refuses hand-ins without a session, of the wrong kind or malformed', async () => {
    const headers = await signIn();
    const paper = papers.papersOf(11)[0];
    const cases = [
      ['do/exam', handIn(paper.subjectId, '3', []), {}, '1'],
      ['do/testing', handIn(paper.subjectId, '2', []), headers, '2005'],
      ['do/exam', handIn('901011', '3', []), headers, '2005'],
      ['do/exam', handIn('5', '3', []), headers, '2004'],
      ['do/exam', { doQuestion: 'x', doQuestionDetails: [] }, headers, '2002'],
      ['do/testing', { doQuestion: { subjectId: '901011' } }, headers, '2002'],
    ];
    for (const [apiPath, params, h, code] of cases) {
      assert.equal((await post(apiPath, params, h)).respCode, code, JSON.stringify(params).slice(0, 60));
    }
  });

  it('answers a sitting handed in again with 2010 and keeps its first hand-in', async () => {
    const headers = await signIn();
    const test = await post('question/testing', { categoryIds: ['1011'] }, headers);
    const questions = test.data.questionInfos.map((q) => bank.BY_QUESTION.get(q.questionId));
    const first = handIn(test.data.subjectId, '2', questions.slice(0, 2).map((q) => detail(q, rightChoice(q))));
    const again = handIn(test.data.subjectId, '2', questions.slice(0, 3).map((q) => detail(q, rightChoice(q))));
    assert.equal((await post('do/testing', first, headers)).respCode, '000');
    const repeated = await post('do/testing', again, headers);
    assert.deepEqual([repeated.respCode, repeated.respDesc], ['2010', '您已交卷，请勿重复提交']);
    const records = Object.values((await control(base, 'GET', 'state')).json.handlers.exam.records);
    assert.equal(records.length, 1, 'the sitting is kept once');
    assert.equal(Object.keys(records[0].answers).length, 2, 'with the answers of its first hand-in');

    const later = { ...again, doQuestion: { ...again.doQuestion, startTime: '1700003600' } };
    const unstarted = { ...again, doQuestion: { ...again.doQuestion, startTime: '0' } };
    for (const sitting of [later, unstarted, unstarted]) {
      assert.equal((await post('do/testing', sitting, headers)).respCode, '000', sitting.doQuestion.startTime);
    }
    const stranger = await newcomerSession(base);
    assert.equal((await post('do/testing', first, stranger)).respCode, '000', "another user's sitting is theirs");
  });

  const signIn = () => demoSession(base);
});
