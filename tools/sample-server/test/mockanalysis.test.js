'use strict';
// The reference analyses of a hand-in: built from the user's own hand-in
// (seeded or kept), graded by the server, with teachers' worked answers;
// the refresh of single questions with the note and favourite as they are now.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control } = require('../testing/helpers');
const mocks = require('../bank/online-mocks');
const reports = require('../bank/mock-reports');

describe('mock analyses', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);
  const QUIZ = mocks.MOCKS.find((m) => m.paper === 'quiz');
  const SAT = mocks.MOCKS.find((m) => m.title === '2027国考行测全真模考（第一期）');

  it('gives every question of a kept hand-in graded, timed and analysed by teachers', async () => {
    const demo = await demoSession(base);
    const paper = (await post('onlineExam/startExam', { subjectId: QUIZ.questionSubjectId }, demo)).data;
    // The first right, the second wrong, the rest left blank.
    const rightChoice = (q) => q.questionAnswers.map((a, i) => (a.isRight ? i : -1)).filter((i) => i >= 0).join('|');
    const wrongChoice = (q) => String(q.questionAnswers.findIndex((a) => !a.isRight));
    const details = [
      { index: 0, questionId: paper[0].questionId, userChoice: rightChoice(paper[0]), doTime: 41 },
      { index: 1, questionId: paper[1].questionId, userChoice: wrongChoice(paper[1]), doTime: 7 },
    ];
    const handIn = await post('onlineExam/handInExam', {
      doQuestion: { subjectId: QUIZ.questionSubjectId, doTime: 100 }, doQuestionDetails: details,
    }, demo);
    const list = (await post('up5/doQuestion/info', { doQuestionId: handIn.data.doQuestionId }, demo)).data.questionInfoList;
    assert.equal(list.length, 10);
    assert.deepEqual(list.map((q) => q.subjectQuestionNo), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], 'numbered in the quiz');
    assert.deepEqual(list.map((q) => q.doQuestionDetailData?.isRight), [1, 0, ...Array(8).fill(undefined)]);
    assert.deepEqual([list[0].doQuestionDetailData.doTime, list[1].doQuestionDetailData.doTime], [41, 7]);
    for (const q of list) {
      assert.equal(q.subjectTitle, QUIZ.title);
      assert.ok(q.questionAnalysisList.length >= 1 && q.questionAnalysisList.length <= 2);
      const [lead] = q.questionAnalysisList;
      assert.match(lead.userInfo.headUrl, /up5\/teacher\/avatar\/\d+$/);
      assert.match(lead.shareUrl, /^https:\/\//);
      assert.match(q.questionResolve, /【答案】<\/b>[A-F]+<\/p><p><b>【解析】<\/b>/);
      assert.ok(q.categoryData.id > 0 && q.categoryData.name !== '');
    }
    const teacher = await fetch(list[0].questionAnalysisList[0].userInfo.headUrl);
    assert.equal(teacher.headers.get('content-type'), 'image/png');
  });

  it('shows the figure in the analysis of a figure question, and answers a seeded hand-in', async () => {
    const demo = await demoSession(base);
    const seeded = reports.seededHandIn(SAT, '10001', Date.now());
    const list = (await post('up5/doQuestion/info', { doQuestionId: seeded.id }, demo)).data.questionInfoList;
    assert.equal(list.length, 135);
    const figure = list.find((q) => q.categoryAllName.startsWith('判断推理-图形推理'));
    const picture = /<img src="([^"]+)">/.exec(figure.questionResolve)[1];
    assert.equal((await fetch(picture)).headers.get('content-type'), 'image/png');
    assert.ok(list.filter((q) => q.doQuestionDetailData).every((q) => q.doQuestionDetailData.doTime > 0));
    assert.equal(list.filter((q) => q.doQuestionDetailData?.isRight === 1).length, seeded.grade.rightNos.length);
  });

  it('refreshes single questions with the note and the favourite as they are now', async () => {
    const demo = await demoSession(base);
    const questionId = mocks.QUESTION_BASE + 3;
    await post('note/operateNote', { typ: '0', questionId: String(questionId), note: '注意时政热点', moduleId: '8' }, demo);
    await post('remember/add', { itemType: '0', itemId: questionId, moduleId: 8, favoriteId: '' }, demo);
    const list = (await post('up5/questionInfo/info', { questionIds: [questionId, questionId + 1] }, demo)).data.questionInfoList;
    assert.deepEqual(list.map((q) => q.questionId), [questionId, questionId + 1]);
    assert.equal(list[0].noteData.note, '注意时政热点');
    assert.equal(list[0].noteData.typ, '0');
    assert.ok(list[0].rememberData.id !== '');
    assert.equal(list[1].noteData, undefined);
    assert.equal(list[1].rememberData, undefined);
    assert.equal(list[0].doQuestionDetailData, undefined, 'no hand-in is named');
  });

  it('refuses another user\'s hand-in, no session and bad parameters', async () => {
    const seeded = reports.seededHandIn(SAT, '10001', Date.now());
    const newcomer = await post('up5/user/login', { uName: 'newcomer', password: '123456' });
    const other = { userToken: JSON.stringify(newcomer.data.userToken) };
    const demo = await demoSession(base);
    const cases = [
      ['another user', 'up5/doQuestion/info', { doQuestionId: seeded.id }, other, '2014'],
      ['no session', 'up5/doQuestion/info', { doQuestionId: seeded.id }, {}, '1'],
      ['no id', 'up5/doQuestion/info', {}, demo, '2002'],
      ['no such hand-in', 'up5/doQuestion/info', { doQuestionId: 'abc' }, demo, '2014'],
      ['no question ids', 'up5/questionInfo/info', { questionIds: [] }, demo, '2002'],
    ];
    for (const [what, apiPath, params, headers, code] of cases) {
      assert.equal((await post(apiPath, params, headers)).respCode, code, what);
    }
  });
});
