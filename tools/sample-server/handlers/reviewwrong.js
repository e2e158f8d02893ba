'use strict';
// The review centre's wrong-question book and answer history, read from
// what the user did:
//   - "category/listByWrong" {}: the categories the user ever answered
//     wrongly in (and their ancestors), in tree order, each with the number
//     of its questions still in the wrong-question book ("questionCount", a
//     text; a category whose wrong questions were all removed says "0");
//   - "do/history" {"page" from 1, "size"}: the finished practice runs
//     (moduleId 1), tests (2), papers (3, 4) and online mocks (8), newest
//     first, "createTime" in milliseconds; a test's or paper's row carries
//     its score summary for the report.
// A question is in the book when its latest practice answer is wrong and not
// removed ("wrong/remove"), or, never practised, when a hand-in answered it
// wrongly; "question/getWrong" pages through the same (inBook).
//
// The demo account starts with a history: practice runs in 工程问题,
// 行程问题, 实词辨析, 民法典 and 数字推理 (whose wrong answer it removed
// again), a 工程问题 test (two days ago at 10:00 in China), a real paper, its seeded online mocks and one
// lesson exercise (moduleId 5). They go through the real paths when the
// account first opens the review centre, so every report opens as it would.
const bank = require('../bank');
const { leavesBelow } = require('../bank/categories');
const papers = require('../bank/papers');
const onlineMocks = require('../bank/online-mocks');

const NOT_LOGGED_IN = { respCode: '1', respDesc: '你还未登录' };
const DEMO_USER = '10001';
const HOUR = 3600 * 1000;
const DAY = 24 * HOUR;
const CHINA_OFFSET = 8 * HOUR;
const PRACTICE = '1';
const TEST_BASE = 900000;

const text = (value) => (value === undefined || value === null ? '' : String(value));
const ok = (data) => ({ body: { respCode: '000', respDesc: '操作成功', data } });
const handlerOf = (name) => require(`./${name}`);

function positiveInt(value, fallback) {
  const number = Number.parseInt(text(value), 10);
  return Number.isInteger(number) && number > 0 ? number : fallback;
}

// ---- the demo account's past ---------------------------------------------------

const choiceCount = (q) => (q.optionPictures ? q.optionPictures.length : q.options.length);
const rightChoice = (q) => [...q.answers].sort().join('|');
function wrongChoice(q) {
  for (let p = 0; p < choiceCount(q); p += 1) if (!q.answers.includes(p)) return String(p);
  return '';
}
const detail = (q, wrong) => ({ questionId: q.questionId, userChoice: wrong ? wrongChoice(q) : rightChoice(q), doTime: '40' });

// Practice runs: the category, how many of its first questions, which of them wrong, when.
const DEMO_RUNS = [
  { categoryId: 2011, count: 6, wrong: [0, 2, 5], daysAgo: 3, hour: 20 },
  { categoryId: 2012, count: 4, wrong: [1, 3], daysAgo: 4, hour: 21 },
  { categoryId: 1011, count: 5, wrong: [0, 4], daysAgo: 5, hour: 7 },
  { categoryId: 202, count: 3, wrong: [1], daysAgo: 6, hour: 12, removeWrong: true },
  { categoryId: 5022, count: 4, wrong: [2], daysAgo: 8, hour: 22 },
];

// A past moment at a whole hour of a day in China, so that a client can
// know the day and time a seeded record shows.
function pastChinaTime(now, daysAgo, hour) {
  const chinaMidnight = Math.floor((now + CHINA_OFFSET) / DAY) * DAY - CHINA_OFFSET;
  return chinaMidnight - daysAgo * DAY + hour * HOUR;
}

function callHandler(ctx, name, path, params) {
  return handlerOf(name).handle({ ...ctx, path, params, state: ctx.server.state.handlers[name] }).body;
}

function seedDemo(ctx, state) {
  const now = ctx.server.now();
  const practice = handlerOf('bank').practiceOf;
  for (const run of DEMO_RUNS) {
    const questions = bank.questionsIn([run.categoryId]).slice(0, run.count);
    const details = questions.map((q, i) => detail(q, run.wrong.includes(i)));
    const reply = callHandler(ctx, 'bank', 'do/practice', {
      doQuestion: { id: '', moduleId: PRACTICE, categoryId: String(run.categoryId), doCount: details.length },
      doQuestionDetails: details,
    });
    const made = practice(ctx)?.runs.find((r) => r.id === reply.data?.id);
    if (made) made.createTime = pastChinaTime(now, run.daysAgo, run.hour);
    if (run.removeWrong) {
      for (const i of run.wrong) callHandler(ctx, 'studyrecords', 'wrong/remove', { questionId: questions[i].questionId });
    }
  }
  const handIns = [
    { path: 'do/testing', moduleId: '2', subjectId: String(TEST_BASE + 2011), wrong: (q, i) => i % 3 === 1, daysAgo: 2, hour: 10 },
    { path: 'do/exam', moduleId: '3', subjectId: papers.papersOf(papers.REAL)[0].subjectId,
      wrong: (q) => [1011, 3041, 5022].includes(q.categoryId), daysAgo: 10, hour: 9 },
  ];
  const exam = handlerOf('exam');
  for (const handIn of handIns) {
    const subject = papers.paperOf(handIn.subjectId) ?? exam.testOf(handIn.subjectId);
    const reply = callHandler(ctx, 'exam', handIn.path, {
      doQuestion: { moduleId: handIn.moduleId, subjectId: handIn.subjectId },
      doQuestionDetails: subject.questions.map((q, i) => detail(q, handIn.wrong(q, i))),
    });
    const record = ctx.server.state.handlers.exam.records[reply.data?.doQuestionId];
    if (record) record.createTime = pastChinaTime(now, handIn.daysAgo, handIn.hour);
  }
  state.lessonRows[DEMO_USER] = [{
    id: '70001', moduleId: '5', subjectTitle: '资料分析考点精练', questionCount: '5', doRightCount: '4',
    createTime: pastChinaTime(now, 12, 19),
  }];
}

function prepare(ctx) {
  const session = ctx.session();
  if (!session) return null;
  if (session.uid === DEMO_USER && !ctx.state.seeded) {
    ctx.state.seeded = true;
    seedDemo(ctx, ctx.state);
  }
  return session;
}

// ---- the wrong-question book ------------------------------------------------------

// Latest wrong or right answer of each question from the user's hand-ins.
function handInAnswers(ctx) {
  const latest = new Map();
  const byTime = [...handlerOf('exam').handInsOf(ctx)].sort((a, b) => (a.createTime ?? 0) - (b.createTime ?? 0));
  for (const record of byTime) {
    for (const [questionId, answer] of Object.entries(record.answers)) latest.set(questionId, answer.isRight === '0');
  }
  return latest;
}

// questionId -> whether it is in the session user's wrong-question book.
function inBook(ctx) {
  const practice = handlerOf('bank').practiceOf(ctx);
  const studyrecords = handlerOf('studyrecords');
  const fromHandIns = handInAnswers(ctx);
  return (questionId) => {
    const answer = practice?.answers[questionId];
    if (answer) return studyrecords.inWrongBook(ctx, questionId, answer);
    return fromHandIns.get(questionId) === true;
  };
}

function listByWrong(ctx) {
  if (!prepare(ctx)) return { body: NOT_LOGGED_IN };
  const practice = handlerOf('bank').practiceOf(ctx);
  const touched = new Set();
  for (const [questionId, answer] of Object.entries(practice?.answers ?? {})) {
    if (answer.right === false) touched.add(bank.BY_QUESTION.get(questionId)?.categoryId);
  }
  for (const [questionId, wrong] of handInAnswers(ctx)) {
    if (wrong) touched.add(bank.BY_QUESTION.get(questionId)?.categoryId);
  }
  const book = inBook(ctx);
  const counted = new Map();
  for (const categoryId of touched) {
    for (const q of bank.questionsIn([categoryId])) {
      if (book(q.questionId)) counted.set(categoryId, (counted.get(categoryId) ?? 0) + 1);
    }
  }
  const shown = bank.CATEGORIES.filter((c) => leavesBelow(c.id).some((leaf) => touched.has(leaf)));
  return ok(shown.map((c) => ({
    id: c.id,
    pid: c.pid,
    name: c.name,
    questionCount: String(leavesBelow(c.id).reduce((sum, leaf) => sum + (counted.get(leaf) ?? 0), 0)),
  })));
}

// ---- the answer history ------------------------------------------------------------

function practiceRows(ctx) {
  const practice = handlerOf('bank').practiceOf(ctx);
  return (practice?.runs ?? []).filter((run) => run.questionIds.length > 0).map((run) => ({
    id: run.id,
    moduleId: run.moduleId || PRACTICE,
    questionCount: String(run.questionIds.length),
    doRightCount: String(run.questionIds.filter((id) => practice.answers[id]?.right).length),
    createTime: run.createTime,
    categoryId: run.categoryId,
    categoryName: bank.BY_ID.get(Number(run.categoryId))?.name ?? '综合练习',
  }));
}

function handInRows(ctx) {
  return handlerOf('exam').handInsOf(ctx).map((record) => ({
    ...record.summary,
    id: record.id,
    moduleId: record.moduleId,
    subjectId: record.subjectId,
    subjectTitle: record.summary?.subjectTitle ?? '',
    categoryId: Number(record.subjectId) > TEST_BASE ? String(Number(record.subjectId) - TEST_BASE) : '',
    questionCount: String(record.questionIds.length),
    doRightCount: record.summary?.doRightCount ?? '0',
    doTime: '1800',
    createTime: record.createTime,
  }));
}

function onlineMockRows(ctx, uid) {
  const now = ctx.server.now();
  return onlineMocks.MOCKS.filter((mock) => mock.handedIn.includes(uid)).map((mock) => {
    const total = onlineMocks.paperOf(mock).numbers.length;
    return {
      id: String(mock.id),
      moduleId: '8',
      subjectId: String(mock.questionSubjectId),
      subjectTitle: mock.title,
      questionCount: String(total),
      doRightCount: String(Math.round(total * 0.64)),
      createTime: onlineMocks.windowOf(mock, now).endTime,
    };
  });
}

function history(ctx) {
  const session = prepare(ctx);
  if (!session) return { body: NOT_LOGGED_IN };
  const page = positiveInt(ctx.params?.page, 1);
  const size = positiveInt(ctx.params?.size, 10);
  const rows = [
    ...practiceRows(ctx), ...handInRows(ctx), ...onlineMockRows(ctx, session.uid), ...(ctx.state.lessonRows[session.uid] ?? []),
  ].sort((a, b) => b.createTime - a.createTime);
  return ok(rows.slice((page - 1) * size, page * size));
}

const ROUTES = {
  'category/listByWrong': listByWrong,
  'do/history': history,
};

module.exports = {
  paths: Object.keys(ROUTES),
  initialState: () => ({ seeded: false, lessonRows: {} }),
  handle: (ctx) => ROUTES[ctx.path](ctx),
  inBook,
};
