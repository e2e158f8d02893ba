'use strict';
// The online mock exams of bank/online-mocks.js, with state per user:
//   - "onlineExam/list" {"page" from 1, "size"}: the mocks newest first as
//     data.subjects, each with the session user's sign-up (buyerStatus: a
//     seeded sign-up or a paid order of its item) and hand-in (doExamStatus);
//   - "onlineExam/info" {"subjectInfoId"}: one mock as data.subjectInfo;
//   - "onlineExam/startExam" {"subjectId"}: the questions of its paper, for a
//     user signed up to a mock that has opened, each with the user's
//     favourite ("remember", filed by "remember/add" or through the folder
//     chooser) and note records when there are some;
//   - "onlineExam/handInExam" {"doQuestion", "doQuestionDetails"}: kept as
//     received per user (the last one also as `lastHandIn` in the state),
//     graded against the paper (bank/mock-reports.js) and answered with its
//     report, "examScore", published or not;
//   - "onlineExam/getUserExamReport" {"questionSubjctId"}: the user's report
//     of a mock handed in (or seeded as handed in);
//   - "remember/add" {"itemType", "itemId", "moduleId", "favoriteId"} and
//     "remember/cancel" {"itemType", "itemId"}: favourites per user;
//   - "onlineExam/picture?name=<name>.png": the pictures the questions show.
// The paper's parts ("subject/part") and one question ("question/getOne")
// share their paths with the older papers and the bank, whose handlers ask
// partsOf and oneQuestion here first.
//
// Refusals: 1 no session; 2002 bad parameters; 2004 no such mock; 2001 no
// such question; 2008 not signed up; 2009 not open yet; 2010 handed in
// already; 2011 not a favourite; 2012 no hand-in to report; 2013 a hand-in
// the control interface refused.
// The control interface (`control` below, POST /_control/onlineexam)
// publishes a held score and refuses, fails or stalls the next hand-in.
const mocks = require('../bank/online-mocks');
const bank = require('../bank');
const reports = require('../bank/mock-reports');
const studyrecords = require('./studyrecords');
const video = require('./video');

const REFUSALS = {
  session: { respCode: '1', respDesc: '你还未登录' },
  params: { respCode: '2002', respDesc: '参数错误' },
  mock: { respCode: '2004', respDesc: '该模考不存在或已下线' },
  question: { respCode: '2001', respDesc: '题目不存在' },
  signUp: { respCode: '2008', respDesc: '您还未报名该模考' },
  notOpen: { respCode: '2009', respDesc: '考试尚未开始' },
  handedIn: { respCode: '2010', respDesc: '您已交卷，请勿重复提交' },
  notHandedIn: { respCode: '2012', respDesc: '您还未参加该模考' },
  handInFailed: { respCode: '2013', respDesc: '交卷失败，请稍后重新提交' },
  notFavourite: { respCode: '2011', respDesc: '该题目未收藏' },
};
const PICTURE_PATH = 'onlineExam/picture';
const PAGE_SIZE = 10;
const QUESTION_ITEM = '0';

const text = (value) => (value === undefined || value === null ? '' : String(value));
const ok = (data, respDesc = '操作成功') => ({ body: { respCode: '000', respDesc, ...(data !== undefined && { data }) } });
const refuse = (refusal) => ({ body: { ...refusal } });

function positiveInt(value, fallback) {
  const number = Number.parseInt(text(value), 10);
  return Number.isInteger(number) && number > 0 ? number : fallback;
}

function pictureUrl(ctx) {
  const host = ctx.headers.host ?? '127.0.0.1';
  return (name) => `http://${host}${ctx.server.prefix ?? ''}/qxapp_server/${PICTURE_PATH}?name=${name}.png`;
}

// This handler's state, also when another handler's path asks (question/getOne).
const stateOf = (ctx) => ctx.server.state.handlers.onlineexam;

function userOf(ctx, uid) {
  const state = stateOf(ctx);
  state.users[uid] ??= { favourites: {} };
  return state.users[uid];
}

// Whether the user holds the mock: a seeded sign-up or a paid order of its item.
function signedUp(ctx, uid, mock) {
  if (!uid) return false;
  if (mock.signedUp.includes(uid)) return true;
  const orders = ctx.server.state.handlers.orders?.orders ?? [];
  return orders.some((order) => order.uid === uid && order.payStatus === 1 && order.itemIds.includes(mock.id));
}

function handedIn(ctx, uid, mock) {
  if (!uid) return false;
  return mock.handedIn.includes(uid)
    || stateOf(ctx).handIns.some((handIn) => handIn.uid === uid && handIn.subjectId === mock.questionSubjectId);
}

function recordFor(ctx, mock) {
  const uid = ctx.session()?.uid;
  const record = mocks.recordOf(mock, ctx.server.now(), {
    signedUp: signedUp(ctx, uid, mock),
    handedIn: handedIn(ctx, uid, mock),
  });
  const shortened = stateOf(ctx).doTimes[mock.questionSubjectId];
  return shortened === undefined ? record : { ...record, doTime: shortened };
}

// ---- lists and details ------------------------------------------------------------------

function list(ctx) {
  const page = positiveInt(ctx.params?.page, 1);
  const size = positiveInt(ctx.params?.size, PAGE_SIZE);
  const rows = mocks.MOCKS.slice((page - 1) * size, page * size).map((mock) => recordFor(ctx, mock));
  return ok({ subjects: rows, total: mocks.MOCKS.length });
}

function info(ctx) {
  const mock = mocks.mockOf(ctx.params?.subjectInfoId);
  if (!mock) return refuse(REFUSALS.mock);
  return ok({ subjectInfo: recordFor(ctx, mock) });
}

// ---- the paper --------------------------------------------------------------------------

// The user's favourite of a question, however it was filed: the mock
// screens' ("remember/add") or the folder chooser's
// ("remember/addOrCancelReme"); undefined when it is none.
function favouriteOf(ctx, uid, questionId) {
  if (!uid) return undefined;
  const hall = stateOf(ctx).users[uid]?.favourites[String(questionId)];
  if (hall) return { ...hall };
  const filed = studyrecords.questionRecords(ctx, questionId).remember;
  return text(filed.id) === '' ? undefined : filed;
}

// The favourite and note records of a question for the request's user.
function recordsOf(ctx, questionId) {
  const remember = favouriteOf(ctx, ctx.session()?.uid, questionId);
  const note = studyrecords.questionRecords(ctx, questionId).note;
  return { remember, note: text(note.note) === '' ? undefined : note };
}

function element(ctx, number, subjectTitle) {
  const questionId = mocks.QUESTION_BASE + number;
  return mocks.questionElement(number, { subjectTitle, pictureUrl: pictureUrl(ctx), ...recordsOf(ctx, questionId) });
}

function startExam(ctx) {
  const session = ctx.session();
  if (!session) return refuse(REFUSALS.session);
  if (text(ctx.params?.subjectId) === '') return refuse(REFUSALS.params);
  const mock = mocks.mockOf(ctx.params.subjectId);
  if (!mock) return refuse(REFUSALS.mock);
  if (!signedUp(ctx, session.uid, mock)) return refuse(REFUSALS.signUp);
  if (mocks.windowOf(mock, ctx.server.now()).startStatus === 0) return refuse(REFUSALS.notOpen);
  return ok(mocks.paperOf(mock).numbers.map((number) => element(ctx, number, mock.title)));
}

// The parts of a mock's paper for "subject/part", or null for another subject.
function partsOf(subjectId) {
  const mock = mocks.mockOf(subjectId);
  return mock ? mocks.partsOf(mock) : null;
}

// "question/getOne" of a mock question, or undefined for another question.
function oneQuestion(ctx) {
  const number = mocks.numberOfQuestion(ctx.params?.questionId);
  if (number === null) return undefined;
  return ok(element(ctx, number, ''));
}

// ---- hand-in and report ----------------------------------------------------------------

// Stalled hand-in replies waiting for the control interface's release, per state.
const stalled = new WeakMap();
const STALL_CEILING_MS = 30000;

function hold(ctx, reply, seconds) {
  return new Promise((resolve) => {
    const release = () => resolve(reply);
    const waiting = stalled.get(stateOf(ctx)) ?? [];
    waiting.push(release);
    stalled.set(stateOf(ctx), waiting);
    // Never held for ever: a test that forgets its release still ends.
    setTimeout(release, seconds > 0 ? Math.min(seconds * 1000, STALL_CEILING_MS) : STALL_CEILING_MS).unref();
  });
}

// What the control interface set for the next hand-in, taken once.
function takeNextHandIn(ctx) {
  const state = stateOf(ctx);
  const next = { next: state.nextHandIn, seconds: state.stallSeconds };
  state.nextHandIn = null;
  state.stallSeconds = 0;
  return next;
}

// The user's hand-in of a mock: the kept one, or the seeded one of a user
// seeded as having sat it, or null.
function handInOf(ctx, uid, mock) {
  const kept = stateOf(ctx).handIns.find((h) => h.uid === uid && h.subjectId === mock.questionSubjectId);
  if (kept) return kept;
  return mock.handedIn.includes(uid) ? reports.seededHandIn(mock, uid, ctx.server.now()) : null;
}

const reportFor = (ctx, mock, handInRecord) => reports.reportOf(mock, handInRecord, ctx.server.now(),
  Boolean(stateOf(ctx).published[mock.questionSubjectId]));

function handIn(ctx) {
  const session = ctx.session();
  if (!session) return refuse(REFUSALS.session);
  const summary = ctx.params?.doQuestion;
  const details = ctx.params?.doQuestionDetails;
  if (typeof summary !== 'object' || summary === null || !Array.isArray(details)) return refuse(REFUSALS.params);
  const mock = mocks.mockOf(summary.subjectId);
  if (!mock) return refuse(REFUSALS.mock);
  if (!signedUp(ctx, session.uid, mock)) return refuse(REFUSALS.signUp);
  if (mocks.windowOf(mock, ctx.server.now()).startStatus === 0) return refuse(REFUSALS.notOpen);
  if (handedIn(ctx, session.uid, mock)) return refuse(REFUSALS.handedIn);
  const { next, seconds } = takeNextHandIn(ctx);
  if (next === 'refuse') return refuse(REFUSALS.handInFailed);
  if (next === 'fail') return { status: 503, raw: '<html><body>503 Service Unavailable</body></html>', contentType: 'text/html' };
  if (next === 'noScore') return ok({}, '交卷成功');
  const state = stateOf(ctx);
  const record = {
    id: state.nextHandInId++,
    uid: session.uid,
    subjectId: mock.questionSubjectId,
    receivedAt: ctx.server.now(),
    doQuestion: summary,
    doQuestionDetails: details,
    grade: reports.grade(mock, details),
  };
  state.handIns.push(record);
  state.lastHandIn = record;
  const reply = ok({ doQuestionId: String(record.id), examScore: reportFor(ctx, mock, record) }, '交卷成功');
  return next === 'stall' ? hold(ctx, reply, seconds) : reply;
}

function examReport(ctx) {
  const session = ctx.session();
  if (!session) return refuse(REFUSALS.session);
  if (text(ctx.params?.questionSubjctId) === '') return refuse(REFUSALS.params);
  const mock = mocks.mockOf(ctx.params.questionSubjctId);
  if (!mock) return refuse(REFUSALS.mock);
  const record = handInOf(ctx, session.uid, mock);
  if (!record) return refuse(REFUSALS.notHandedIn);
  return ok({ examScore: reportFor(ctx, mock, record) });
}

// POST /_control/onlineexam: {"publish": subjectId} publishes a mock's
// scores; {"nextHandIn": "refuse" | "fail" | "noScore" | "stall"} shapes the
// next hand-in (a stall with "seconds" ends by itself then); {"release": true}
// answers the stalled ones; {"doTime": subjectId, "seconds": n} gives the
// mock n seconds from then on, so that a test can let a sitting run out.
const NEXT_HAND_IN = ['refuse', 'fail', 'noScore', 'stall'];

function control(body, { state }) {
  const invalid = (message) => Object.assign(new Error(message), { status: 400 });
  if (body.publish !== undefined) {
    const mock = mocks.mockOf(body.publish);
    if (!mock) throw invalid(`no mock with the subject id ${body.publish}`);
    state.published[mock.questionSubjectId] = true;
    return { ok: true, published: mock.questionSubjectId };
  }
  if (body.nextHandIn !== undefined) {
    if (!NEXT_HAND_IN.includes(body.nextHandIn)) throw invalid(`"nextHandIn" is one of ${NEXT_HAND_IN.join(', ')}`);
    state.nextHandIn = body.nextHandIn;
    state.stallSeconds = typeof body.seconds === 'number' && body.seconds > 0 ? body.seconds : 0;
    return { ok: true, nextHandIn: body.nextHandIn };
  }
  if (body.doTime !== undefined) {
    const mock = mocks.mockOf(body.doTime);
    if (!mock) throw invalid(`no mock with the subject id ${body.doTime}`);
    if (!Number.isInteger(body.seconds) || body.seconds <= 0) throw invalid('"seconds" is a whole number above 0');
    state.doTimes[mock.questionSubjectId] = body.seconds;
    return { ok: true, doTime: mock.questionSubjectId, seconds: body.seconds };
  }
  if (body.release === true) {
    const waiting = stalled.get(state) ?? [];
    stalled.delete(state);
    for (const release of waiting) release();
    return { ok: true, released: waiting.length };
  }
  throw invalid('give "publish", "nextHandIn", "doTime" or "release"');
}

// ---- favourites -------------------------------------------------------------------------

// The session's user and the favourite's key ("<itemType>:<itemId>"), or the refusal.
function favouriteTarget(ctx) {
  const session = ctx.session();
  if (!session) return { refusal: REFUSALS.session };
  const itemType = text(ctx.params?.itemType);
  const itemId = positiveInt(ctx.params?.itemId, 0);
  if (!['0', '1'].includes(itemType) || itemId === 0) return { refusal: REFUSALS.params };
  const known = itemType !== QUESTION_ITEM
    || mocks.numberOfQuestion(itemId) !== null || bank.BY_QUESTION.has(String(itemId));
  if (!known) return { refusal: REFUSALS.question };
  return { user: userOf(ctx, session.uid), key: itemType === QUESTION_ITEM ? String(itemId) : `lesson:${itemId}` };
}

function addFavourite(ctx) {
  const { refusal, user, key } = favouriteTarget(ctx);
  if (refusal) return refuse(refusal);
  user.favourites[key] ??= {
    id: String(stateOf(ctx).nextFavouriteId++),
    favoriteId: text(ctx.params?.favoriteId),
    resolveId: text(ctx.params?.itemType) === QUESTION_ITEM ? '' : text(ctx.params?.itemId),
    moduleId: text(ctx.params?.moduleId),
    favorite: '1',
  };
  return ok(undefined, '收藏成功');
}

function cancelFavourite(ctx) {
  const { refusal, user, key } = favouriteTarget(ctx);
  if (refusal) return refuse(refusal);
  if (user.favourites[key]) delete user.favourites[key];
  else if (!studyrecords.cancelFiled(ctx, key)) return refuse(REFUSALS.notFavourite);
  return ok(undefined, '取消收藏成功');
}

// ---- pictures ---------------------------------------------------------------------------

function picture(ctx) {
  const png = mocks.pictureOf(ctx.params?.name);
  if (!png) return { status: 404, raw: 'no such picture', contentType: 'text/plain' };
  return { rawBase64: png.toString('base64'), contentType: 'image/png' };
}

const isVideoItem = (ctx) => text(ctx.params?.itemType) === video.VIDEO_FAVOURITE_ITEM;

const ROUTES = {
  'onlineExam/list': list,
  'onlineExam/info': info,
  'onlineExam/startExam': startExam,
  'onlineExam/handInExam': handIn,
  'onlineExam/getUserExamReport': examReport,
  // Video favourites share the paths; the video handler keeps them.
  'remember/add': (ctx) => (isVideoItem(ctx) ? video.favourite(ctx) : addFavourite(ctx)),
  'remember/cancel': (ctx) => (isVideoItem(ctx) ? video.favourite(ctx) : cancelFavourite(ctx)),
  [PICTURE_PATH]: picture,
};

module.exports = {
  paths: Object.keys(ROUTES),
  initialState: () => ({
    users: {}, handIns: [], lastHandIn: null, nextHandInId: 70001, nextFavouriteId: 90001, published: {}, doTimes: {}, nextHandIn: null, stallSeconds: 0,
  }),
  handle: (ctx) => ROUTES[ctx.path](ctx),
  control,
  partsOf,
  oneQuestion,
  favouriteOf,
};
