'use strict';
// The online mock exams of bank/online-mocks.js, with state per user:
//   - "onlineExam/list" {"page" from 1, "size"}: the mocks newest first as
//     data.subjects, each with the session user's sign-up (buyerStatus: a
//     seeded sign-up or a paid order of its item) and hand-in (doExamStatus);
//   - "onlineExam/info" {"subjectInfoId"}: one mock as data.subjectInfo;
//   - "onlineExam/startExam" {"subjectId"}: the questions of its paper, for a
//     user signed up to a mock that has opened, each with the user's
//     favourite ("remember") and note records when there are some;
//   - "onlineExam/handInExam" {"doQuestion", "doQuestionDetails"}: kept as
//     received per user (the last one also as `lastHandIn` in the state),
//     answered with the score's publication (grading comes later);
//   - "remember/add" {"itemType", "itemId", "moduleId", "favoriteId"} and
//     "remember/cancel" {"itemType", "itemId"}: favourites per user;
//   - "onlineExam/picture?name=<name>.png": the pictures the questions show.
// The paper's parts ("subject/part") and one question ("question/getOne")
// share their paths with the older papers and the bank, whose handlers ask
// partsOf and oneQuestion here first.
//
// Refusals: 1 no session; 2002 bad parameters; 2004 no such mock; 2001 no
// such question; 2008 not signed up; 2009 not open yet; 2010 handed in
// already; 2011 not a favourite.
const mocks = require('../bank/online-mocks');
const bank = require('../bank');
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
  return mocks.recordOf(mock, ctx.server.now(), {
    signedUp: signedUp(ctx, uid, mock),
    handedIn: handedIn(ctx, uid, mock),
  });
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

// The favourite and note records of a question for the request's user.
function recordsOf(ctx, questionId) {
  const uid = ctx.session()?.uid;
  const remember = uid ? stateOf(ctx).users[uid]?.favourites[questionId] : undefined;
  const note = studyrecords.questionRecords(ctx, questionId).note;
  return { remember: remember && { ...remember }, note: text(note.note) === '' ? undefined : note };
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

// ---- hand-in ----------------------------------------------------------------------------

function handIn(ctx) {
  const session = ctx.session();
  if (!session) return refuse(REFUSALS.session);
  const summary = ctx.params?.doQuestion;
  const details = ctx.params?.doQuestionDetails;
  if (typeof summary !== 'object' || summary === null || !Array.isArray(details)) return refuse(REFUSALS.params);
  const mock = mocks.mockOf(summary.subjectId);
  if (!mock) return refuse(REFUSALS.mock);
  if (!signedUp(ctx, session.uid, mock)) return refuse(REFUSALS.signUp);
  const { startStatus, endTime } = mocks.windowOf(mock, ctx.server.now());
  if (startStatus === 0) return refuse(REFUSALS.notOpen);
  if (handedIn(ctx, session.uid, mock)) return refuse(REFUSALS.handedIn);
  const state = stateOf(ctx);
  const record = {
    id: state.nextHandInId++,
    uid: session.uid,
    subjectId: mock.questionSubjectId,
    receivedAt: ctx.server.now(),
    doQuestion: summary,
    doQuestionDetails: details,
  };
  state.handIns.push(record);
  state.lastHandIn = record;
  const publishTime = new Date(endTime + 8 * 3600 * 1000).toISOString().slice(0, 16).replace('T', ' ');
  return ok({
    doQuestionId: String(record.id),
    examScore: { isExamScorePublish: false, examScorePublishTime: publishTime, ExamScorePublishTime: publishTime },
  });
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
  if (!user.favourites[key]) return refuse(REFUSALS.notFavourite);
  delete user.favourites[key];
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
  // Video favourites share the paths; the video handler keeps them.
  'remember/add': (ctx) => (isVideoItem(ctx) ? video.favourite(ctx) : addFavourite(ctx)),
  'remember/cancel': (ctx) => (isVideoItem(ctx) ? video.favourite(ctx) : cancelFavourite(ctx)),
  [PICTURE_PATH]: picture,
};

module.exports = {
  paths: Object.keys(ROUTES),
  initialState: () => ({ users: {}, handIns: [], lastHandIn: null, nextHandInId: 70001, nextFavouriteId: 90001 }),
  handle: (ctx) => ROUTES[ctx.path](ctx),
  partsOf,
  oneQuestion,
};
