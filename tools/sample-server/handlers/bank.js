'use strict';
// The question bank (bank/): the practice and test category trees with the
// signed-in user's progress and ranking, questions page by page, one
// question, the saved practice position, practice runs and their history,
// a test's questions, and the pictures the questions show.
//
// Progress belongs to the user of the request's session; without one the
// trees and questions are shown with no progress, and writes answer
// {"respCode": "1", "respDesc": "你还未登录"}.
const bank = require('../bank');
const { leavesBelow } = require('../bank/categories');
const studyrecords = require('./studyrecords');
const exam = require('./exam');
const onlineExam = require('./onlineexam');
// Required when first used: the wrong-question book reads this handler's state.
const wrongBook = () => require('./reviewwrong');

const NOT_LOGGED_IN = { respCode: '1', respDesc: '你还未登录' };
const BAD_PARAMS = { respCode: '2002', respDesc: '参数错误' };
const NO_QUESTION = { respCode: '2001', respDesc: '题目不存在' };
const NO_RECORD = { respCode: '2003', respDesc: '暂无做题记录' };
const PAGE_SIZE = 10;
const TEST_SIZE = 10;
const CHOICE_PATTERN = /^(\d+(\|\d+)*)?$/;

const text = (value) => (value === undefined || value === null ? '' : String(value));
const ok = (data) => ({ body: { respCode: '000', respDesc: '操作成功', ...(data !== undefined && { data }) } });

function pictureUrl(ctx) {
  const host = ctx.headers.host ?? '127.0.0.1';
  return (name) => `http://${host}${ctx.server.prefix ?? ''}/qxapp_server/bank/picture/${name}`;
}

// "categoryIds" as a list of numbers: a JSON list, or a text of ids joined by commas.
function categoryIdsOf(params) {
  const raw = params?.categoryIds;
  const list = Array.isArray(raw) ? raw : text(raw).split(',');
  return list.map((id) => Number.parseInt(text(id), 10)).filter(Number.isInteger);
}

function positiveInt(value, fallback) {
  const number = Number.parseInt(text(value), 10);
  return Number.isInteger(number) && number > 0 ? number : fallback;
}

function userState(ctx) {
  const session = ctx.session();
  if (!session) return null;
  ctx.state.users[session.uid] ??= { answers: {}, positions: {}, runs: [] };
  return ctx.state.users[session.uid];
}

// ---- trees ------------------------------------------------------------------

function figuresBelow(user, categoryId) {
  const leaves = new Set(leavesBelow(categoryId));
  let done = 0;
  let right = 0;
  for (const answer of Object.values(user?.answers ?? {})) {
    if (!leaves.has(answer.categoryId)) continue;
    done += 1;
    if (answer.right) right += 1;
  }
  return { done, right };
}

// Users of the ranking: a steady number per category.
const usersOf = (categoryId) => 80 + ((categoryId * 37) % 150);

function tree(ctx, testing) {
  const user = userState(ctx);
  return ok(bank.CATEGORIES.map((category) => {
    const { done, right } = figuresBelow(user, category.id);
    const below = bank.questionsIn([category.id]).length;
    const node = {
      id: category.id,
      pid: category.pid,
      name: category.name,
      // The test tree adds the counts of the children to a node's own, so
      // there a branch holds no questions of its own.
      questionCount: testing && !category.leaf ? 0 : below,
      userDoCount: done,
      userDoRightCount: right,
    };
    if (testing) {
      const users = usersOf(category.id);
      node.doUsersCount = users;
      node.rank = done === 0 ? 0 : Math.max(1, Math.round(users * (1 - right / done)));
    }
    return node;
  }));
}

// ---- questions --------------------------------------------------------------

function withAnswer(element, answer) {
  if (!answer) return element;
  return { ...element, userChoice: answer.userChoice, isRight: answer.isRight, doTime: answer.doTime };
}

// A question as the session user sees it: with their note and favourite records.
function elementFor(ctx, question) {
  return { ...bank.element(question, pictureUrl(ctx)), ...studyrecords.questionRecords(ctx, question.questionId) };
}

// One page of the questions; `answers` (question id -> answer), when given,
// puts the user's latest answer into each answered question.
function page(ctx, questions, answers) {
  const params = ctx.params ?? {};
  const size = positiveInt(params.size, PAGE_SIZE);
  const start = (positiveInt(params.page, 1) - 1) * size;
  return ok(questions.slice(start, start + size).map((q) => withAnswer(elementFor(ctx, q), answers?.[q.questionId])));
}

// The practice pages show what the user answered before (such a question is
// shown read-only); the wrong-question book sends its questions unanswered,
// to be tried again.
function practiceQuestions(ctx) {
  return page(ctx, bank.questionsIn(categoryIdsOf(ctx.params)), userState(ctx)?.answers);
}

function wrongQuestions(ctx) {
  const user = userState(ctx);
  if (!user) return { body: NOT_LOGGED_IN };
  const inBook = wrongBook().inBook(ctx);
  return page(ctx, bank.questionsIn(categoryIdsOf(ctx.params)).filter((q) => inBook(q.questionId)));
}

// The session user's practice runs and latest answers (the review centre's
// history and wrong-question book read them), or null without a session.
function practiceOf(ctx) {
  const session = ctx.session();
  const user = session ? ctx.server.state.handlers.bank.users[session.uid] : undefined;
  return user ? { runs: user.runs, answers: user.answers } : null;
}

function oneQuestion(ctx) {
  // A question of the online mock papers is answered in their form.
  const mock = onlineExam.oneQuestion(ctx);
  if (mock) return mock;
  const question = bank.BY_QUESTION.get(text(ctx.params?.questionId));
  if (!question) return { body: NO_QUESTION };
  return ok(withAnswer(elementFor(ctx, question), userState(ctx)?.answers[question.questionId]));
}

// One element per category asked, in the order asked; the client sums them.
function questionCount(ctx) {
  return ok(categoryIdsOf(ctx.params).map((id) => ({ categoryId: String(id), questionCount: bank.questionsIn([id]).length })));
}

function testingQuestions(ctx) {
  const ids = categoryIdsOf(ctx.params);
  const questions = bank.questionsIn(ids).slice(0, TEST_SIZE);
  if (questions.length === 0) return { body: NO_QUESTION };
  return ok({ subjectId: String(900000 + ids[0]), questionInfos: questions.map((q) => elementFor(ctx, q)) });
}

// ---- positions and runs -------------------------------------------------------

function practiceIndex(ctx) {
  const user = userState(ctx);
  const saved = user?.positions[text(ctx.params?.categoryId)];
  return ok(saved ?? -1);
}

function updatePracticeIndex(ctx) {
  const user = userState(ctx);
  if (!user) return { body: NOT_LOGGED_IN };
  const index = ctx.params?.index;
  const categoryId = text(ctx.params?.categoryId);
  if (!Number.isInteger(index) || index < 0 || categoryId === '') return { body: BAD_PARAMS };
  user.positions[categoryId] = index;
  return ok();
}

function latestNo(ctx) {
  const user = userState(ctx);
  const leaves = new Set(categoryIdsOf(ctx.params).flatMap((id) => leavesBelow(id)));
  const any = Object.values(user?.answers ?? {}).some((a) => leaves.has(a.categoryId));
  return any ? ok() : { body: NO_RECORD };
}

// The positions a choice names, or null when it is not a choice of this question.
function choiceOf(question, userChoice) {
  const choice = text(userChoice);
  if (!CHOICE_PATTERN.test(choice)) return null;
  const positions = choice === '' ? [] : choice.split('|').map(Number);
  const count = question.optionPictures ? question.optionPictures.length : question.options.length;
  return positions.every((p) => p < count) ? positions : null;
}

function recordAnswer(user, question, detail) {
  const positions = choiceOf(question, detail.userChoice);
  if (!positions) return false;
  const chosen = [...new Set(positions)].sort();
  const right = chosen.length === question.answers.length && chosen.every((p, i) => p === [...question.answers].sort()[i]);
  user.answers[question.questionId] = {
    categoryId: question.categoryId,
    userChoice: text(detail.userChoice),
    isRight: right ? '1' : '0',
    right,
    doTime: text(detail.doTime),
  };
  return true;
}

// A practice run is built from several posts: the first (with "id" "") opens
// it and learns its id, later ones name it. Every answer received is logged
// in the run, in arrival order with the number of its post, so that a test
// can see that each answer arrived once; the run's questions keep the
// latest answer of each.
const NO_RUN = { respCode: '2004', respDesc: '练习记录不存在' };

function practiceRun(ctx) {
  const user = userState(ctx);
  if (!user) return { body: NOT_LOGGED_IN };
  const summary = ctx.params?.doQuestion;
  const details = ctx.params?.doQuestionDetails;
  if (typeof summary !== 'object' || summary === null || !Array.isArray(details)) return { body: BAD_PARAMS };
  if (summary.doCount !== undefined && Number(summary.doCount) !== details.length) return { body: BAD_PARAMS };
  const runId = text(summary.id);
  let run = runId === '' ? null : user.runs.find((r) => r.id === runId);
  if (runId !== '' && !run) return { body: NO_RUN };
  if (!run) {
    run = { id: String(ctx.state.nextRunId++), moduleId: text(summary.moduleId), categoryId: text(summary.categoryId), questionIds: [], posts: 0, received: [], createTime: ctx.server.now() };
    user.runs.push(run);
  }
  run.posts += 1;
  for (const detail of details) {
    run.received.push({ questionId: text(detail?.questionId), userChoice: text(detail?.userChoice), post: run.posts });
    const question = bank.BY_QUESTION.get(text(detail?.questionId));
    if (!question || !recordAnswer(user, question, detail)) continue;
    run.questionIds = run.questionIds.filter((id) => id !== question.questionId).concat(question.questionId);
  }
  return ok({ id: run.id });
}

function history(ctx) {
  const user = userState(ctx);
  if (!user) return { body: NOT_LOGGED_IN };
  const run = user.runs.find((r) => r.id === text(ctx.params?.id));
  if (!run) {
    // Not a practice run: the id may name a handed-in test or paper.
    const handedIn = exam.historyOf(ctx, ctx.params?.id);
    return handedIn ? ok(handedIn) : { body: NO_RECORD };
  }
  return ok(run.questionIds.map((id) => withAnswer(elementFor(ctx, bank.BY_QUESTION.get(id)), user.answers[id])));
}

// ---- pictures -----------------------------------------------------------------

const PICTURE_PREFIX = 'bank/picture/';

function picture(ctx) {
  const png = bank.picture(ctx.path.slice(PICTURE_PREFIX.length));
  if (!png) return { status: 404, raw: 'no such picture', contentType: 'text/plain' };
  return { rawBase64: png.toString('base64'), contentType: 'image/png' };
}

const ROUTES = {
  'category/practice': (ctx) => tree(ctx, false),
  'category/testing': (ctx) => tree(ctx, true),
  'question/practice': practiceQuestions,
  'question/getWrong': wrongQuestions,
  'question/getOne': oneQuestion,
  'question/getHistory': history,
  'question/testing': testingQuestions,
  'category/questionCount': questionCount,
  'ph/getPracticeIndex': practiceIndex,
  'ph/updatePracticeIndex': updatePracticeIndex,
  'do/latestNo': latestNo,
  'do/practice': practiceRun,
};

const PICTURE_PATHS = [...Object.keys(bank.SVGS), ...bank.ANALYSIS_PICTURES.map((name) => `${name}.png`)]
  .map((name) => PICTURE_PREFIX + name);

module.exports = {
  paths: [...Object.keys(ROUTES), ...PICTURE_PATHS],
  practiceOf,
  initialState: () => ({ users: {}, nextRunId: 1 }),
  handle(ctx) {
    if (ctx.path.startsWith(PICTURE_PREFIX)) return picture(ctx);
    return ROUTES[ctx.path](ctx);
  },
};
