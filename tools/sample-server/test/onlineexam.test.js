'use strict';
// The online mock exams: the list with every state a mock can be in, one
// mock, the exam paper in its five parts, hand-ins, favourites, the
// pictures, and the refusals.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, postForm, demoSession, control, newcomerSession } = require('../testing/helpers');
const mocks = require('../bank/online-mocks');
const reports = require('../bank/mock-reports');

describe('online mock exams', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);
  const newcomer = () => newcomerSession(base);
  const byTitle = (rows, title) => rows.find((row) => row.subjectTitle === title);
  const OPEN_MOCK = '2027国考行测全真模考（第二期）';
  const QUIZ = '随堂小测·行测五大模块速练（5分钟）';
  const openSubject = () => mocks.MOCKS.find((m) => m.title === OPEN_MOCK).questionSubjectId;

  it('pages through at least 23 mocks by ten, the last page short', async () => {
    const pages = [];
    for (let page = 1; page <= 4; page += 1) pages.push((await post('onlineExam/list', { page, size: '10' })).data.subjects);
    assert.deepEqual(pages.map((rows) => rows.length), [10, 10, 4, 0]);
    const all = pages.flat();
    assert.equal(new Set(all.map((row) => row.questionSubjectId)).size, 24);
    const starts = all.map((row) => row.startTime);
    assert.deepEqual(starts, [...starts].sort((a, b) => b - a), 'newest first');
  });

  it('shows every state a mock can be in, signed up and handed in per user', async () => {
    const rowsFor = async (headers) => [
      ...(await post('onlineExam/list', { page: 1, size: '10' }, headers)).data.subjects,
      ...(await post('onlineExam/list', { page: 2, size: '10' }, headers)).data.subjects,
      ...(await post('onlineExam/list', { page: 3, size: '10' }, headers)).data.subjects,
    ];
    const demo = await rowsFor(await demoSession(base));
    assert.deepEqual(new Set(demo.map((row) => row.startStatus)), new Set([0, 1, 2]));
    assert.ok(demo.some((row) => row.price === 0) && demo.some((row) => row.price === 990));
    const open = byTitle(demo, OPEN_MOCK);
    assert.deepEqual([open.startStatus, open.buyerStatus, open.doExamStatus, open.doTime], [1, 1, 0, 7200]);
    const done = byTitle(demo, '2027国考行测全真模考（第一期）');
    assert.deepEqual([done.startStatus, done.buyerStatus, done.doExamStatus], [2, 1, 1]);
    const upcoming = byTitle(demo, '2027国考行测全真模考（第三期）');
    assert.equal(upcoming.startStatus, 0);
    assert.ok(upcoming.leftHourToExam > 24 * 60 && upcoming.leftHourToExam <= 26 * 60, 'minutes to the start');
    assert.equal(byTitle(demo, QUIZ).doTime, 300);
    const paid = byTitle(demo, '2027省考联考行测冲刺模考');
    assert.deepEqual([paid.price, paid.buyerStatus], [1990, 0]);

    const anonymous = await rowsFor();
    assert.ok(anonymous.every((row) => row.buyerStatus === 0 && row.doExamStatus === 0));
    const other = await rowsFor(await newcomer());
    assert.equal(byTitle(other, OPEN_MOCK).buyerStatus, 1);
    assert.equal(byTitle(other, '2027国考行测全真模考（第一期）').doExamStatus, 0);
  });

  it('signs a user up through a paid order of the mock', async () => {
    const headers = await newcomer();
    const mock = mocks.MOCKS.find((m) => m.title === '2027省考联考行测冲刺模考');
    const state = () => post('onlineExam/info', { subjectInfoId: mock.questionSubjectId }, headers);
    assert.equal((await state()).data.subjectInfo.buyerStatus, 0);
    const order = await post('pay/data', {
      contact: '13900139000', payType: 2, platform: 2, items: [{ itemId: mock.id, itemType: 3, itemCount: 1 }],
    }, headers);
    assert.equal(order.respCode, '000');
    await post('pay/notify', { channel: 'wechat', prepayid: order.data.wechatData.prepayid, result_code: 'SUCCESS' });
    assert.equal((await state()).data.subjectInfo.buyerStatus, 1);
  });

  it('gives one mock by subject id and refuses an unknown one', async () => {
    const reply = await post('onlineExam/info', { subjectInfoId: openSubject() });
    assert.equal(reply.respCode, '000');
    assert.equal(reply.data.subjectInfo.subjectTitle, OPEN_MOCK);
    for (const params of [{ subjectInfoId: 999 }, {}]) {
      assert.equal((await post('onlineExam/info', params)).respCode, '2004');
    }
  });

  it('serves the 135-question paper in the five parts of the written test', async () => {
    const headers = await demoSession(base);
    const questions = (await post('onlineExam/startExam', { subjectId: openSubject() }, headers)).data;
    assert.equal(questions.length, 135);
    const parts = (await post('subject/part', { id: openSubject() })).data;
    assert.deepEqual(parts.map((p) => [p.beginNo, p.endNo, p.categoryName]), [
      [1, 20, '常识判断'], [21, 60, '言语理解与表达'], [61, 75, '数量关系'], [76, 115, '判断推理'], [116, 135, '资料分析'],
    ]);
    for (const part of parts) {
      const top = questions.slice(part.beginNo - 1, part.endNo).map((q) => q.categoryAllName.split('-')[0]);
      assert.ok(top.every((name) => name === part.categoryName), part.categoryName);
    }
    const kinds = questions.map((q) => q.funcType);
    assert.ok(kinds.filter((k) => k === 2).length > 120, 'mostly single choice');
    assert.ok(kinds.includes(1) && kinds.includes(3), 'some true/false and multiple-choice questions');
    for (const q of questions) {
      assert.ok(q.questionTitles.length >= 1 && q.questionAnswers.length >= 2, String(q.questionId));
      assert.ok(q.questionAnswers.some((a) => a.isRight === true), String(q.questionId));
      assert.equal(q.remember, undefined);
    }
    // 资料分析 shares its materials, five questions each; charts and figure options are pictures.
    const materials = questions.slice(115).map((q) => q.questionTitles[0].content);
    assert.equal(new Set(materials).size, 4);
    const pictures = questions.flatMap((q) => [...q.questionTitles, ...q.questionAnswers])
      .filter((f) => f.contentType === 2).map((f) => f.content);
    assert.ok(pictures.length > 40);
    assert.ok(pictures.every((url) => /^http:\/\/.+\/qxapp_server\/onlineExam\/picture\?name=[\w-]+\.png$/.test(url)));
    const png = await fetch(pictures[0]);
    assert.equal(png.headers.get('content-type'), 'image/png');
    assert.equal((await fetch(`${base}/qxapp_server/onlineExam/picture?name=nothing.png`)).status, 404);
  });

  it('serves the 5-minute quiz with 10 questions, two of each part', async () => {
    const headers = await demoSession(base);
    const quiz = mocks.MOCKS.find((m) => m.title === QUIZ).questionSubjectId;
    assert.equal((await post('onlineExam/startExam', { subjectId: quiz }, headers)).data.length, 10);
    assert.deepEqual((await post('subject/part', { id: quiz })).data.map((p) => p.endNo), [2, 4, 6, 8, 10]);
  });

  it('refuses the paper without a session, a sign-up or an open exam', async () => {
    const demo = await demoSession(base);
    const closedToDemo = mocks.MOCKS.find((m) => m.title === '2027省考联考行测冲刺模考').questionSubjectId;
    const upcoming = mocks.MOCKS.find((m) => m.title === '2027国考行测全真模考（第三期）').questionSubjectId;
    for (const [params, headers, code] of [
      [{ subjectId: openSubject() }, {}, '1'],
      [{}, demo, '2002'],
      [{ subjectId: 1 }, demo, '2004'],
      [{ subjectId: closedToDemo }, demo, '2008'],
      [{ subjectId: upcoming }, demo, '2009'],
    ]) {
      assert.equal((await post('onlineExam/startExam', params, headers)).respCode, code, JSON.stringify(params));
    }
  });

  it('keeps each hand-in as received, per user, once', async () => {
    const demo = await demoSession(base);
    const payload = {
      doQuestion: { doCount: 2, doRightCount: 1, doTime: 1200, endTime: 1700001200, moduleId: 8, startTime: 1700000000,
        subjectId: openSubject() },
      doQuestionDetails: [{ index: 0, questionId: 830001, userChoice: '1', isRight: 0, doTime: 30, isDone: true }],
    };
    const reply = await post('onlineExam/handInExam', payload, demo);
    assert.equal(reply.respCode, '000');
    assert.equal(reply.data.examScore.isExamScorePublish, 0);
    const { json: state } = await control(base, 'GET', 'state');
    const last = state.handlers.onlineexam.lastHandIn;
    assert.equal(last.uid, '10001');
    assert.deepEqual(last.doQuestion, payload.doQuestion);
    assert.deepEqual(last.doQuestionDetails, payload.doQuestionDetails);
    assert.equal((await post('onlineExam/handInExam', payload, demo)).respCode, '2010');
    const row = (await post('onlineExam/info', { subjectInfoId: openSubject() }, demo)).data.subjectInfo;
    assert.equal(row.doExamStatus, 1);
    assert.equal((await post('onlineExam/info', { subjectInfoId: openSubject() }, await newcomer())).data.subjectInfo
      .doExamStatus, 0);
    assert.equal((await post('onlineExam/handInExam', payload)).respCode, '1');
    assert.equal((await post('onlineExam/handInExam', { doQuestion: 1 }, demo)).respCode, '2002');
  });

  it('adds and cancels favourites per user and returns them with the question', async () => {
    const demo = await demoSession(base);
    const other = await newcomer();
    const add = { itemType: '0', itemId: 830003, moduleId: 8, favoriteId: '' };
    assert.equal((await post('remember/add', add, demo)).respCode, '000');
    const mine = (await post('question/getOne', { questionId: 830003 }, demo)).data;
    assert.equal(mine.questionId, 830003);
    assert.ok(mine.remember.id);
    assert.equal(mine.remember.moduleId, '8');
    assert.equal((await post('question/getOne', { questionId: 830003 }, other)).data.remember, undefined);
    const paper = (await post('onlineExam/startExam', { subjectId: openSubject() }, demo)).data;
    assert.equal(paper[2].remember.id, mine.remember.id);
    assert.equal((await post('remember/cancel', { itemType: '0', itemId: 830003 }, demo)).respCode, '000');
    assert.equal((await post('question/getOne', { questionId: 830003 }, demo)).data.remember, undefined);
    for (const [path, params, headers, code] of [
      ['remember/cancel', { itemType: '0', itemId: 830003 }, demo, '2011'],
      ['remember/add', add, {}, '1'],
      ['remember/add', { ...add, itemId: 1 }, demo, '2001'],
      ['remember/add', { ...add, itemType: '7' }, demo, '2002'],
    ]) {
      assert.equal((await post(path, params, headers)).respCode, code, `${path} ${JSON.stringify(params)}`);
    }
    // The bank's own questions still come in the bank's form.
    assert.ok((await post('question/getOne', { questionId: 10001 })).data.questionTitleAnswers);
  });

  it('returns a question filed through the folder chooser as a favourite until it is cancelled', async () => {
    const demo = await demoSession(base);
    const filing = await post('remember/addOrCancelReme',
      { typ: '0', questionId: 830004, moduleId: '8', favoriteId: '' }, demo);
    assert.equal(filing.respCode, '000');
    const mine = (await post('question/getOne', { questionId: 830004 }, demo)).data;
    assert.equal(mine.remember?.id, filing.data.id, 'the filing record');
    const paper = (await post('onlineExam/startExam', { subjectId: openSubject() }, demo)).data;
    assert.equal(paper[3].remember?.id, filing.data.id);
    assert.equal((await post('question/getOne', { questionId: 830004 }, await newcomer())).data.remember, undefined);
    // The hall's cancel names the item, and takes the filing away too.
    assert.equal((await post('remember/cancel', { itemType: '0', itemId: 830004 }, demo)).respCode, '000');
    assert.equal((await post('question/getOne', { questionId: 830004 }, demo)).data.remember, undefined);
  });

  it('can refuse, fail or stall the next request of a path', async () => {
    await control(base, 'POST', 'reply', { path: 'onlineExam/info', replies: [
      { body: { respCode: '500', respDesc: '服务器繁忙' } }, { status: 503, raw: 'down', contentType: 'text/html' },
      { handled: true, delayMs: 300 },
    ] });
    assert.equal((await post('onlineExam/info', { subjectInfoId: openSubject() })).respCode, '500');
    const failed = await postForm(base, 'onlineExam/info', { data: JSON.stringify({ subjectInfoId: openSubject() }) });
    assert.equal(failed.response.status, 503);
    const started = Date.now();
    assert.equal((await post('onlineExam/info', { subjectInfoId: openSubject() })).respCode, '000');
    assert.ok(Date.now() - started >= 300);
  });

  // ---- hand-ins graded, reports, publication ------------------------------------------

  const subjectOf = (title) => mocks.MOCKS.find((m) => m.title === title).questionSubjectId;
  const stored = (number) => mocks.storedQuestion(number);
  const rightChoice = (number) => stored(number).answers.join('|');
  const wrongChoice = (number) => String((stored(number).answers[0] + 1) % 2);
  const handInOf = (subjectId, details, doTime = 1800) => ({
    doQuestion: { doCount: details.length, doRightCount: 0, doTime, endTime: 1700001800, moduleId: 8,
      startTime: 1700000000, subjectId },
    doQuestionDetails: details,
  });
  const detail = (number, userChoice) => ({ index: number - 1, questionId: mocks.QUESTION_BASE + number, userChoice });
  const report = async (subjectId, headers) => post('onlineExam/getUserExamReport', { questionSubjctId: subjectId }, headers);

  it('grades a hand-in with the set rule, holds its score until published, then reports it', async () => {
    const demo = await demoSession(base);
    const multiple = mocks.paperOf(mocks.mockOf(openSubject())).numbers
      .find((n) => stored(n).answers.length > 1);
    const reversed = [...stored(multiple).answers].reverse().join('|');
    const details = [
      detail(1, rightChoice(1)),
      detail(2, wrongChoice(2)),
      detail(multiple, reversed), // picked in another order: still right
      detail(3, '7'), // no option 7: not answered
      detail(4, ''), // nothing chosen
      { index: 5, questionId: 12345, userChoice: '0' }, // no question of this paper
      detail(21, rightChoice(21)),
    ];
    const handedIn = Date.now();
    const reply = await post('onlineExam/handInExam', handInOf(openSubject(), details), demo);
    assert.equal(reply.respCode, '000');
    const held = reply.data.examScore;
    assert.deepEqual([held.isExamScorePublish, held.examScorePublishTime, held.doQuestionId, held.doTime],
      [0, '12月20日 18:00', Number(reply.data.doQuestionId), 1800]);
    assert.ok(held.leftTime > 0);
    assert.equal(held.ExamScorePublishTime, undefined, 'one key only');
    for (const hidden of ['score', 'rank', 'subjectPartList', 'tip']) assert.equal(held[hidden], undefined, hidden);
    // The same report, its time to publication counted down by the seconds
    // between the two answers (a loaded machine may take more than one).
    const again = (await report(openSubject(), demo)).data.examScore;
    const elapsed = Math.ceil((Date.now() - handedIn) / 1000);
    assert.ok(again.leftTime <= held.leftTime && again.leftTime >= held.leftTime - elapsed,
      `${again.leftTime} s left, ${held.leftTime} s at the hand-in, ${elapsed} s between`);
    assert.deepEqual({ ...again, leftTime: held.leftTime }, held);

    const row = (await post('onlineExam/list', { page: 1, size: '10' }, demo)).data.subjects
      .find((r) => r.subjectTitle === OPEN_MOCK);
    assert.equal(row.doExamStatus, 1, 'the list then shows 已参加');

    assert.equal((await control(base, 'POST', 'onlineexam', { publish: openSubject() })).status, 200);
    const published = (await report(openSubject(), demo)).data.examScore;
    assert.deepEqual([published.isExamScorePublish, published.examScorePublishTime, published.leftTime], [1, '', 0]);
    assert.equal(published.score, Math.round((100 * 3) / 135));
    assert.ok(published.doTotal >= 2000 && published.doTotal < 8000, 'some thousands sat it');
    assert.ok(published.rank > published.doTotal / 2 && published.rank <= published.doTotal, 'a low score ranks low');
    assert.equal(published.doSpeed, Math.round(1800 / 4));
    assert.match(published.tip, /^已击败\d+\.\d%的考生$/);
    assert.equal(published.author.nickname, mocks.mockOf(openSubject()).author);
    assert.equal(published.doQuestionId, held.doQuestionId);
    const parts = published.subjectPartList;
    assert.deepEqual(parts.map((p) => [p.partName, p.beginNo, p.endNo]), [
      ['第一部分', 1, 20], ['第二部分', 21, 60], ['第三部分', 61, 75], ['第四部分', 76, 115], ['第五部分', 116, 135],
    ]);
    const rightNos = parts.flatMap((p) => p.doRightNos);
    assert.deepEqual(rightNos, [1, multiple, 21].sort((a, b) => a - b));
    const common = published.categoryList.find((c) => c.name === '常识判断');
    assert.deepEqual([common.questionCount, common.userDoCount, common.userDoRightCount],
      [20, 2 + (multiple <= 20 ? 1 : 0), 1 + (multiple <= 20 ? 1 : 0)]);

    // Another user has no hand-in of it.
    assert.equal((await report(openSubject(), await newcomer())).respCode, '2012');
  });

  it('publishes the quiz at once, numbered by the quiz paper', async () => {
    const demo = await demoSession(base);
    const quiz = subjectOf(QUIZ);
    const numbers = mocks.paperOf(mocks.mockOf(quiz)).numbers; // full-paper numbers of quiz questions 1–10
    const details = numbers.map((full, i) => ({
      index: i, questionId: mocks.QUESTION_BASE + full, userChoice: i % 2 === 0 ? rightChoice(full) : wrongChoice(full),
    }));
    const score = (await post('onlineExam/handInExam', handInOf(quiz, details, 900), demo)).data.examScore;
    assert.deepEqual([score.isExamScorePublish, score.examScorePublishTime, score.score], [1, '', 50]);
    assert.equal(score.doTime, 300, 'never more than the mock lasts');
    assert.deepEqual(score.subjectPartList.map((p) => p.doRightNos), [[1], [3], [5], [7], [9]]);
    assert.deepEqual(score.subjectPartList.map((p) => [p.beginNo, p.endNo]), [[1, 2], [3, 4], [5, 6], [7, 8], [9, 10]]);
    assert.equal((await report(quiz, demo)).data.examScore.score, 50);
  });

  it('holds a mock\'s scores until its window has closed, the held one until control publishes it', () => {
    // Windows follow the server's clock: a mock open now closes hours ahead, a closed one stays closed.
    const now = Date.now();
    const upcoming = mocks.mockOf(subjectOf('2027国考行测全真模考（第三期）'));
    const pending = reports.publicationOf(upcoming, now, false);
    assert.equal(pending.published, false);
    assert.equal(pending.leftTime, Math.ceil((mocks.windowOf(upcoming, now).endTime - now) / 1000));
    assert.match(pending.publishTime, /^\d{1,2}月\d{1,2}日 \d\d:\d\d$/);
    assert.equal(reports.publicationOf(mocks.mockOf(subjectOf('2027国考行测万人模考')), now, false).published, true);
    const held = mocks.mockOf(openSubject());
    assert.equal(reports.publicationOf(held, now, false).publishTime, '12月20日 18:00');
    assert.equal(reports.publicationOf(held, now, true).published, true);
  });

  it('ranks higher scores higher among the same candidates', () => {
    const ranks = [0, 40, 58, 75, 100].map((s) => reports.rankOf(s, 5000));
    assert.deepEqual(ranks, [...ranks].sort((a, b) => b - a));
    assert.ok(ranks[0] <= 5000 && ranks[4] >= 1);
  });

  it('reports a mock the user is seeded as having sat, and refuses what it cannot report', async () => {
    const demo = await demoSession(base);
    const sat = (await report(subjectOf('2027国考行测全真模考（第一期）'), demo)).data.examScore;
    assert.equal(sat.isExamScorePublish, 1, 'its window has closed');
    assert.ok(sat.score > 40 && sat.score < 90, String(sat.score));
    assert.equal(sat.subjectPartList.length, 5);
    for (const [params, headers, code] of [
      [{ questionSubjctId: openSubject() }, {}, '1'],
      [{ questionSubjectId: openSubject() }, demo, '2002'],
      [{ questionSubjctId: 1 }, demo, '2004'],
      [{ questionSubjctId: openSubject() }, demo, '2012'],
    ]) {
      assert.equal((await post('onlineExam/getUserExamReport', params, headers)).respCode, code, JSON.stringify(params));
    }
  });

  it('refuses, fails, answers without a score or stalls the next hand-in as the control interface says', async () => {
    const demo = await demoSession(base);
    const payload = handInOf(openSubject(), [detail(1, rightChoice(1))]);
    const kept = async () => (await control(base, 'GET', 'state')).json.handlers.onlineexam.handIns.length;

    await control(base, 'POST', 'onlineexam', { nextHandIn: 'refuse' });
    assert.deepEqual(await post('onlineExam/handInExam', payload, demo).then((r) => [r.respCode, r.respDesc]),
      ['2013', '交卷失败，请稍后重新提交']);
    await control(base, 'POST', 'onlineexam', { nextHandIn: 'fail' });
    const failed = await postForm(base, 'onlineExam/handInExam', { data: JSON.stringify(payload) }, demo);
    assert.equal(failed.response.status, 503);
    await control(base, 'POST', 'onlineexam', { nextHandIn: 'noScore' });
    const bare = await post('onlineExam/handInExam', payload, demo);
    assert.deepEqual([bare.respCode, bare.data?.examScore], ['000', undefined]);
    assert.equal(await kept(), 0, 'nothing kept of those three');

    await control(base, 'POST', 'onlineexam', { nextHandIn: 'stall' });
    let answered = false;
    const stalledReply = post('onlineExam/handInExam', payload, demo).then((r) => {
      answered = true;
      return r;
    });
    // Kept at once, answered only on release.
    while ((await kept()) === 0) await new Promise((resolve) => setImmediate(resolve));
    assert.equal(answered, false);
    assert.equal((await control(base, 'POST', 'onlineexam', { release: true })).json.released, 1);
    assert.equal((await stalledReply).data.examScore.examScorePublishTime, '12月20日 18:00');

    // A stall given seconds ends by itself.
    await control(base, 'POST', 'reset');
    const again = await demoSession(base);
    await control(base, 'POST', 'onlineexam', { nextHandIn: 'stall', seconds: 0.3 });
    const started = Date.now();
    assert.equal((await post('onlineExam/handInExam', payload, again)).respCode, '000');
    assert.ok(Date.now() - started >= 300);

    for (const body of [{}, { nextHandIn: 'explode' }, { publish: 1 }]) {
      assert.equal((await control(base, 'POST', 'onlineexam', body)).status, 400, JSON.stringify(body));
    }
  });
});
