'use strict';
// The question bank: the trees with a user's progress, questions page by
// page with material and pictures, practice runs, positions and refusals.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control } = require('../testing/helpers');
const bank = require('../bank');
const { paper } = require('../../bench/paper/make-paper');

describe('question bank', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);
  const signIn = () => demoSession(base);

  it('holds at least 150 four-option questions whose answers name an option', () => {
    assert.ok(bank.QUESTIONS.length >= 150);
    for (const q of bank.QUESTIONS) {
      const count = q.optionPictures ? q.optionPictures.length : q.options.length;
      assert.equal(count, 4, q.questionId);
      assert.ok(q.answers.length >= 1 && q.answers.every((a) => a < count), q.questionId);
      assert.match(q.analysis, /故正确答案为[ABCD]+。$/, q.questionId);
      const letters = q.analysis.match(/故正确答案为([ABCD]+)。$/)[1];
      assert.equal(letters, q.answers.map((a) => 'ABCD'[a]).join(''), `${q.questionId}: the analysis names the right option`);
    }
    const sections = new Set(bank.CATEGORIES.filter((c) => c.pid === 1).map((c) => c.name));
    assert.deepEqual([...sections], ['言语理解与表达', '数量关系', '判断推理', '资料分析', '常识判断']);
  });

  it('gives the practice tree as a flat list of three levels with question counts', async () => {
    const reply = await post('category/practice', {});
    assert.equal(reply.respCode, '000');
    const byId = new Map(reply.data.map((node) => [node.id, node]));
    assert.equal(byId.get(10).pid, 1);
    assert.equal(byId.get(101).pid, 10);
    assert.equal(byId.get(1011).pid, 101);
    const leaves = reply.data.filter((n) => !reply.data.some((c) => c.pid === n.id));
    assert.equal(leaves.reduce((sum, n) => sum + n.questionCount, 0), bank.QUESTIONS.length);
    assert.equal(byId.get(10).questionCount, bank.questionsIn([10]).length, 'the practice tree counts below');
    const testing = await post('category/testing', {});
    assert.equal(testing.data.find((n) => n.id === 10).questionCount, 0, 'the test tree adds children itself');
  });

  it('serves material shared by several questions and pictures it can send', async () => {
    const reply = await post('question/practice', { categoryIds: ['4012'], page: 1, size: '10' });
    assert.equal(reply.respCode, '000');
    assert.equal(reply.data.length, 10);
    const materials = reply.data.map((q) => q.questionTitleAnswers.find((p) => p.functionType === '0'));
    assert.ok(materials.every((m) => m && m.contentType === '2'));
    assert.equal(materials[0].content, materials[4].content, 'five questions share one table');
    const picture = await fetch(materials[0].content);
    assert.equal(picture.status, 200);
    assert.equal(picture.headers.get('content-type'), 'image/png');
    assert.equal((await picture.arrayBuffer()).byteLength > 1000, true);
    const second = await post('question/practice', { categoryIds: ['4012'], page: 2, size: '10' });
    assert.equal(second.data.length, 0, 'ten questions in the tables leaf');
  });

  it('serves analyses with pictures: the address prefix in "path", the file between "￥￥" marks', async () => {
    const reply = await post('question/practice', { categoryIds: ['4012', '4013'], page: 1, size: '20' });
    const withPictures = reply.data.filter((q) => q.questionResolve.includes('￥￥'));
    assert.ok(withPictures.length >= 2);
    for (const q of withPictures) {
      const [lead, file, rest] = q.questionResolve.split('￥￥');
      assert.ok(lead.length > 0 && /故正确答案为[ABCD]+。$/.test(rest), q.questionId);
      assert.match(file, /^[\w-]+\.png$/);
      const picture = await fetch(`${q.path}${file}`);
      assert.equal(picture.status, 200, `${q.path}${file}`);
      assert.equal(picture.headers.get('content-type'), 'image/png');
    }
    const plain = reply.data.filter((q) => !q.questionResolve.includes('￥￥'));
    assert.ok(plain.length > 0 && plain.every((q) => q.path === ''));
  });

  it('counts the questions of each category asked, one element each', async () => {
    const reply = await post('category/questionCount', { categoryIds: [1011, 4012, 999] });
    assert.deepEqual(reply.data, [
      { categoryId: '1011', questionCount: bank.questionsIn([1011]).length },
      { categoryId: '4012', questionCount: 10 },
      { categoryId: '999', questionCount: 0 },
    ]);
  });

  it('records a practice run for the signed-in user and shows it in the tree and the history', async () => {
    const headers = await signIn();
    const [first, second] = (await post('question/practice', { categoryIds: [2011], page: 1, size: '10' }, headers)).data;
    const rightPosition = (q) => String(q.questionTitleAnswers.filter((p) => p.functionType === '2').findIndex((p) => p.isRight === '1'));
    const wrongPosition = (q) => String((Number(rightPosition(q)) + 1) % 4);
    const details = [
      { categoryId: '2011', questionId: first.questionId, userChoice: rightPosition(first), isRight: 1, doTime: 12 },
      { categoryId: '2011', questionId: second.questionId, userChoice: wrongPosition(second), isRight: 0, doTime: 20 },
    ];
    const run = await post('do/practice', { doQuestion: { id: '', moduleId: '1', categoryId: '2011', doCount: 2, doRightCount: 1 }, doQuestionDetails: details }, headers);
    assert.equal(run.respCode, '000');
    const tree = (await post('category/practice', {}, headers)).data;
    const leaf = tree.find((n) => n.id === 2011);
    assert.equal(leaf.userDoCount, 2);
    assert.equal(leaf.userDoRightCount, 1);
    assert.equal(tree.find((n) => n.id === 20).userDoCount, 2);
    const history = await post('question/getHistory', { id: run.data.id, moduleId: '1' }, headers);
    assert.deepEqual(history.data.map((q) => [q.questionId, q.isRight]), [[first.questionId, '1'], [second.questionId, '0']]);
    const wrong = await post('question/getWrong', { categoryIds: [2011], page: 1, size: '10' }, headers);
    assert.deepEqual(wrong.data.map((q) => q.questionId), [second.questionId]);
    assert.equal(wrong.data[0].userChoice, '', 'the book sends its questions to be tried again');
    const again = (await post('question/practice', { categoryIds: [2011], page: 1, size: '10' }, headers)).data;
    assert.deepEqual(again.slice(0, 3).map((q) => q.userChoice), [details[0].userChoice, details[1].userChoice, ''],
      'practice pages carry the earlier answers');
    assert.equal((await post('question/practice', { categoryIds: [2011], page: 1, size: '10' })).data[0].userChoice, '');
    assert.equal((await post('do/latestNo', { categoryIds: [2011] }, headers)).respCode, '000');
    const ranking = (await post('category/testing', {}, headers)).data.find((n) => n.id === 2011);
    assert.ok(ranking.rank >= 1 && ranking.rank <= ranking.doUsersCount);
    // Another user sees none of it.
    assert.equal((await post('category/practice', {})).data.find((n) => n.id === 2011).userDoCount, 0);
  });

  it('keeps the practice position per user and category', async () => {
    const headers = await signIn();
    assert.equal((await post('ph/getPracticeIndex', { categoryId: '1011' }, headers)).data, -1);
    assert.equal((await post('ph/updatePracticeIndex', { categoryId: '1011', index: 3 }, headers)).respCode, '000');
    assert.equal((await post('ph/getPracticeIndex', { categoryId: '1011' }, headers)).data, 3);
    assert.equal((await post('ph/updatePracticeIndex', { categoryId: '1011', index: -2 }, headers)).respCode, '2002');
  });

  it('refuses writes without a session and choices that name no option', async () => {
    assert.equal((await post('do/practice', { doQuestion: { id: '' }, doQuestionDetails: [] })).respCode, '1');
    assert.equal((await post('ph/updatePracticeIndex', { categoryId: '1', index: 1 })).respCode, '1');
    const headers = await signIn();
    const run = await post('do/practice', { doQuestion: { id: '' }, doQuestionDetails: [
      { questionId: '10001', userChoice: '7' }, { questionId: '10002', userChoice: 'x' }, { questionId: '99', userChoice: '0' }] }, headers);
    assert.equal(run.respCode, '000');
    const history = await post('question/getHistory', { id: run.data.id }, headers);
    assert.deepEqual(history.data, []);
    assert.equal((await post('question/getOne', { questionId: '42' })).respCode, '2001');
  });

  it('logs every answer a run receives, across its posts, and refuses runs the user does not have', async () => {
    const headers = await signIn();
    const detail = (questionId, userChoice) => ({ categoryId: '1011', questionId, userChoice, isRight: 0, doTime: 5 });
    const summary = (id, doCount) => ({ id, moduleId: '1', categoryId: '1011', doCount, doRightCount: 0 });
    const first = await post('do/practice', { doQuestion: summary('', 2), doQuestionDetails: [detail('10001', '0'), detail('10002', '1')] }, headers);
    assert.equal(first.respCode, '000');
    const second = await post('do/practice', { doQuestion: summary(first.data.id, 1), doQuestionDetails: [detail('10001', '2')] }, headers);
    assert.equal(second.data.id, first.data.id, 'a later post joins the run it names');
    const { json: state } = await control(base, 'GET', 'state');
    const [run] = Object.values(state.handlers.bank.users)[0].runs;
    assert.deepEqual(run.received, [
      { questionId: '10001', userChoice: '0', post: 1 },
      { questionId: '10002', userChoice: '1', post: 1 },
      { questionId: '10001', userChoice: '2', post: 2 },
    ]);
    const history = await post('question/getHistory', { id: first.data.id, moduleId: '1' }, headers);
    assert.deepEqual(history.data.map((q) => [q.questionId, q.userChoice]), [['10002', '1'], ['10001', '2']]);
    const unknown = await post('do/practice', { doQuestion: summary('999', 1), doQuestionDetails: [detail('10003', '0')] }, headers);
    assert.equal(unknown.respCode, '2004');
    const miscounted = await post('do/practice', { doQuestion: summary('', 3), doQuestionDetails: [detail('10003', '0')] }, headers);
    assert.equal(miscounted.respCode, '2002');
    const newcomer = await post('up5/user/login', { uName: 'newcomer', password: '123456' });
    const other = { userToken: JSON.stringify(newcomer.data.userToken) };
    const joined = await post('do/practice', { doQuestion: summary(first.data.id, 0), doQuestionDetails: [] }, other);
    assert.equal(joined.respCode, '2004', "another user's run cannot be joined");
  });

  it("shows the user's note and favourite in the question replies and leaves removed wrong answers out of the book", async () => {
    const headers = await signIn();
    const [question] = (await post('question/practice', { categoryIds: [1011], page: 1, size: '10' }, headers)).data;
    const id = question.questionId;
    assert.deepEqual([question.note, question.remember], [{}, {}], 'nothing yet');
    await post('remember/addOrCancelReme', { typ: '0', questionId: id, moduleId: '1', favoriteId: '' }, headers);
    await post('note/operateNote', { typ: '0', questionId: id, note: '先看转折', id: '', moduleId: '1', userChoice: '' }, headers);
    const wrong = String((question.questionTitleAnswers.filter((p) => p.functionType === '2').findIndex((p) => p.isRight === '1') + 1) % 4);
    const run = await post('do/practice', { doQuestion: { id: '', moduleId: '1', categoryId: '1011', doCount: 1, doRightCount: 0 },
      doQuestionDetails: [{ categoryId: '1011', questionId: id, userChoice: wrong, isRight: 0, doTime: 4 }] }, headers);
    const replies = [
      (await post('question/getOne', { questionId: id }, headers)).data,
      (await post('question/practice', { categoryIds: [1011], page: 1, size: '10' }, headers)).data[0],
      (await post('question/getWrong', { categoryIds: [1011], page: 1, size: '10' }, headers)).data[0],
      (await post('question/getHistory', { id: run.data.id, moduleId: '1' }, headers)).data[0],
    ];
    for (const reply of replies) {
      assert.equal(reply.questionId, id);
      assert.equal(reply.note.note, '先看转折');
      assert.ok(Number(reply.remember.id) > 0);
    }
    assert.equal((await post('wrong/remove', { questionId: id }, headers)).respCode, '000');
    assert.deepEqual((await post('question/getWrong', { categoryIds: [1011], page: 1, size: '10' }, headers)).data, []);
    const other = await post('question/getOne', { questionId: id });
    assert.deepEqual([other.data.note, other.data.remember], [{}, {}], "another user's records stay theirs");
  });

  it('answers one question and a short test', async () => {
    const one = await post('question/getOne', { questionId: '10001' });
    assert.equal(one.data.questionId, '10001');
    assert.equal(one.data.questionTitleAnswers.filter((p) => p.functionType === '2').length, 4);
    const test = await post('question/testing', { categoryIds: ['3011', '3012'] });
    assert.equal(test.data.questionInfos.length, 10);
    assert.ok(test.data.questionInfos[0].questionTitleAnswers.some((p) => p.functionType === '2' && p.contentType === '2'));
  });

  it('makes a 200-question paper for the benchmarks with ids of its own', () => {
    const infos = paper(200, '127.0.0.1:1').data.questionInfos;
    assert.equal(infos.length, 200);
    assert.equal(new Set(infos.map((q) => q.questionId)).size, 200);
    const partIds = infos.flatMap((q) => q.questionTitleAnswers.map((p) => p.id));
    assert.equal(new Set(partIds).size, partIds.length, 'part ids are unique across the paper');
    assert.equal(infos[199].subjectQuestionNo, '200');
  });
});
