'use strict';
// Timed tests and papers: a paper's questions ("question/exam") and parts
// ("subject/part"; an online mock's parts come from onlineexam.js), and the hand-ins of tests ("do/testing") and papers
// ("do/exam"), graded against the bank. A hand-in is kept as the user's
// record, so the score report can load its questions with the answers
// given (historyOf, for "question/getHistory"; a question left open reads as
// wrong); a paper's score also goes to the paper list's standings
// (papers.recordPaperScore). The control interface gives a paper's key.
//
// A test's subject is 900000 + the first category id of "question/testing"
// (its first ten questions); a paper's is the catalogue's (bank/papers.js).
// A sitting is its user, subject and start ("doQuestion"."startTime", kept
// by the client from the start of the attempt until it is handed in): a
// sitting kept already is refused with 2010 when it comes again, as when the
// answer to its first hand-in never reached the client. A hand-in without a
// start ("0" or none) is a sitting of its own.
const bank = require('../bank');
const papers = require('../bank/papers');
const grading = require('../bank/grading');
const paperList = require('./papers');
const onlineExam = require('./onlineexam');
const studyrecords = require('./studyrecords');

const NOT_LOGGED_IN = { respCode: '1', respDesc: '你还未登录' };
const BAD_PARAMS = { respCode: '2002', respDesc: '参数错误' };
const NO_PAPER = { respCode: '2004', respDesc: '试卷不存在' };
const WRONG_KIND = { respCode: '2005', respDesc: '交卷类型不符' };
const HANDED_IN = { respCode: '2010', respDesc: '您已交卷，请勿重复提交' };
const TEST_BASE = 900000;
const TEST_SIZE = 10;
const FIRST_RECORD = 50001;

const text = (value) => (value === undefined || value === null ? '' : String(value));
const ok = (data) => ({ body: { respCode: '000', respDesc: '操作成功', data } });

function pictureUrl(ctx) {
  const host = ctx.headers.host ?? '127.0.0.1';
  return (name) => `http://${host}${ctx.server.prefix ?? ''}/qxapp_server/bank/picture/${name}`;
}

// { subjectId, title, questions } of a test subject, or null.
function testOf(subjectId) {
  const id = Number.parseInt(text(subjectId), 10);
  const categoryId = id - TEST_BASE;
  const category = bank.BY_ID.get(categoryId);
  if (!Number.isInteger(id) || !category) return null;
  const questions = bank.questionsIn([categoryId]).slice(0, TEST_SIZE);
  if (questions.length === 0) return null;
  return { subjectId: String(id), title: `${category.name}专项测试`, questions };
}

// ---- papers -------------------------------------------------------------------------

function examQuestions(ctx) {
  const paper = papers.paperOf(ctx.params?.subjectId);
  if (!paper) return { body: text(ctx.params?.subjectId) === '' ? BAD_PARAMS : NO_PAPER };
  // Each question with the session user's own note and favourite records.
  return ok(papers.elementsOf(paper, pictureUrl(ctx)).map((element) => ({
    ...element, ...studyrecords.questionRecords(ctx, element.questionId),
  })));
}

function paperParts(ctx) {
  const mockParts = onlineExam.partsOf(ctx.params?.id);
  if (mockParts) return ok(mockParts);
  const paper = papers.paperOf(ctx.params?.id);
  if (!paper) return { body: text(ctx.params?.id) === '' ? BAD_PARAMS : NO_PAPER };
  return ok(paper.parts);
}

// ---- hand-ins ------------------------------------------------------------------------

function adviseFor(right, total) {
  const share = total === 0 ? 0 : right / total;
  if (share >= 0.8) return '正确率很高，保持做题节奏，多做整套真题巩固优势。';
  if (share >= 0.6) return '基础较扎实，建议针对错题回顾考点，提高薄弱模块的正确率。';
  if (share > 0) return '正确率偏低，建议先按专项练习夯实基础，再限时做题。';
  return '本次没有答对的题目，建议从专项练习开始，逐个模块突破。';
}

// The graded answers of the questions that belong to the subject, each question once (the last answer counts).
function grade(questions, details) {
  const inSubject = new Map(questions.map((q) => [q.questionId, q]));
  const graded = new Map();
  for (const detail of details) {
    const question = inSubject.get(text(detail?.questionId));
    if (!question) continue;
    const positions = grading.positionsOf(question, detail.userChoice);
    if (!positions) continue;
    const right = grading.isRight(question, positions);
    graded.set(question.questionId, {
      userChoice: text(detail.userChoice),
      isRight: right ? '1' : '0',
      doTime: text(detail.doTime),
    });
  }
  return graded;
}

// The exam points of a paper: each category its questions belong to, in the
// order of their first question, with the candidate's figures for it. The
// score report lists them with their lessons ("id") and practice.
function categorysOf(paper, graded) {
  const points = new Map();
  for (const question of paper.questions) {
    const id = question.categoryId;
    if (!points.has(id)) {
      points.set(id, { id: String(id), name: bank.BY_ID.get(id)?.name ?? '', questionCount: 0, doCount: 0, doRightCount: 0 });
    }
    const point = points.get(id);
    point.questionCount += 1;
    const answer = graded.get(question.questionId);
    if (answer) point.doCount += 1;
    if (answer?.isRight === '1') point.doRightCount += 1;
  }
  return [...points.values()];
}

// Rank among the users of this server who handed the test in, best scores kept.
function testStanding(state, subjectId, uid, score) {
  state.testBest[subjectId] ??= {};
  const bests = state.testBest[subjectId];
  bests[uid] = Math.max(bests[uid] ?? score, score);
  const mine = bests[uid];
  const rank = 1 + Object.entries(bests).filter(([who, s]) => who !== uid && s > mine).length;
  return { rank, doUsersCount: Object.keys(bests).length };
}

// The start that names a sitting, or null when the hand-in gives none.
function sittingOf(summary) {
  const start = text(summary.startTime);
  return start === '' || start === '0' ? null : start;
}

function keptAlready(state, uid, subjectId, sitting) {
  return sitting !== null && Object.values(state.records)
    .some((r) => r.uid === uid && r.subjectId === subjectId && r.sitting === sitting);
}

function handIn(ctx, kind) {
  const session = ctx.session();
  if (!session) return { body: NOT_LOGGED_IN };
  const summary = ctx.params?.doQuestion;
  const details = ctx.params?.doQuestionDetails;
  if (typeof summary !== 'object' || summary === null || !Array.isArray(details)) return { body: BAD_PARAMS };
  const subjectId = text(summary.subjectId);
  if (subjectId === '') return { body: BAD_PARAMS };
  const paper = papers.paperOf(subjectId);
  const test = testOf(subjectId);
  if (kind === 'paper' ? !paper : !test) return { body: paper || test ? WRONG_KIND : NO_PAPER };

  const sitting = sittingOf(summary);
  if (keptAlready(ctx.state, session.uid, subjectId, sitting)) return { body: HANDED_IN };

  const subject = paper ?? test;
  const graded = grade(subject.questions, details);
  const right = [...graded.values()].filter((g) => g.isRight === '1').length;
  const score = Math.round((right * 100) / subject.questions.length);
  const standing = kind === 'paper'
    ? paperList.recordPaperScore(ctx, subjectId, score)
    : testStanding(ctx.state, subjectId, session.uid, score);

  const id = String(ctx.state.nextRecordId++);
  ctx.state.records[id] = {
    uid: session.uid,
    moduleId: text(summary.moduleId),
    subjectId,
    sitting,
    questionIds: subject.questions.map((q) => q.questionId),
    answers: Object.fromEntries(graded),
    createTime: ctx.server.now(),
  };
  const data = {
    doQuestionId: id,
    score: String(score),
    rank: String(standing.rank),
    doUsersCount: String(standing.doUsersCount),
    subjectTitle: subject.title,
    advise: adviseFor(right, subject.questions.length),
    doCount: String(graded.size),
    doRightCount: String(right),
  };
  if (kind === 'paper') data.categorys = categorysOf(paper, graded);
  ctx.state.records[id].summary = data;
  return ok(data);
}

// The questions of a handed-in test or paper of the request's user, with the
// answers given, in the subject's order; null when the id names no such record.
function historyOf(ctx, id) {
  const session = ctx.session();
  const state = ctx.server.state.handlers.exam;
  const record = state.records[text(id)];
  if (!session || !record || record.uid !== session.uid) return null;
  const url = pictureUrl(ctx);
  return record.questionIds.map((questionId) => {
    const element = bank.element(bank.BY_QUESTION.get(questionId), url);
    const answer = record.answers[questionId];
    return { ...element, ...(answer ?? { userChoice: '', isRight: '0' }) };
  });
}

// The session user's hand-ins, oldest first, each with its id.
function handInsOf(ctx) {
  const session = ctx.session();
  const state = ctx.server.state.handlers.exam;
  if (!session) return [];
  return Object.entries(state.records).filter(([, r]) => r.uid === session.uid).map(([id, r]) => ({ id, ...r }));
}

const ROUTES = {
  'question/exam': examQuestions,
  'subject/part': paperParts,
  'do/testing': (ctx) => handIn(ctx, 'test'),
  'do/exam': (ctx) => handIn(ctx, 'paper'),
};

// POST /_control/exam {"key": subjectId}: the paper's key, so that a test
// or a script can sit it with a known number of right answers: per question
// its number, id, right positions, whether one tap answers it, and the
// length of its text (a long one needs scrolling before its options).
function control(body) {
  const paper = papers.paperOf(body?.key);
  if (!paper) throw Object.assign(new Error(`no paper ${text(body?.key)}`), { status: 404 });
  return {
    subjectId: paper.subjectId,
    questions: paper.questions.map((q, index) => ({
      no: index + 1,
      questionId: q.questionId,
      answers: [...q.answers],
      single: q.funcType === '2',
      textLength: [q.material ?? '', ...q.stemParts, ...(q.options ?? [])].join('').length,
    })),
  };
}

module.exports = {
  paths: Object.keys(ROUTES),
  control,
  initialState: () => ({ records: {}, testBest: {}, nextRecordId: FIRST_RECORD }),
  handle: (ctx) => ROUTES[ctx.path](ctx),
  historyOf,
  handInsOf,
  testOf,
};
