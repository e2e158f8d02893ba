'use strict';
// The signed-in user's study records on questions: favourites filed in
// folders ("remember/addOrCancelReme"), notes ("note/operateNote"), error
// reports ("correct/addCorr") and removals from the wrong-question book
// ("wrong/remove"). Everything is kept per user; writes without a session
// answer {"respCode": "1", "respDesc": "你还未登录"}.
//
// Other handlers read the records through the lookups exported below: a
// question's reply carries the user's "note" and "remember" records
// (questionRecords), and the wrong-question book leaves out a wrong answer
// the user removed, until the question is answered wrong again
// (inWrongBook).
const bank = require('../bank');
const onlineMocks = require('../bank/online-mocks');

const NOT_LOGGED_IN = { respCode: '1', respDesc: '你还未登录' };
const BAD_PARAMS = { respCode: '2002', respDesc: '参数错误' };
const NO_QUESTION = { respCode: '2001', respDesc: '题目不存在' };
const ALREADY_FAVOURITE = { respCode: '2005', respDesc: '该题已收藏' };
const NO_FAVOURITE = { respCode: '2004', respDesc: '收藏不存在' };
const NO_FOLDER = { respCode: '2006', respDesc: '收藏夹不存在' };
const NOT_IN_WRONG_BOOK = { respCode: '2007', respDesc: '该题不在错题本中' };
const EMPTY_TEXT = { respCode: '2008', respDesc: '内容不能为空' };
const TEXT_TOO_LONG = { respCode: '2009', respDesc: '内容不能超过1000字' };
const NO_NOTE = { respCode: '2010', respDesc: '笔记不存在' };
const MAX_TEXT = 1000;
const QUESTION_TYP = '0';

// Every user starts with these folders; "favoriteId" "" files in the first.
const FOLDERS = [
  { favoriteId: '1', name: '默认收藏夹' },
  { favoriteId: '2', name: '易错题' },
  { favoriteId: '3', name: '重点复习' },
];

const text = (value) => (value === undefined || value === null ? '' : String(value));
const ok = (respDesc, data) => ({ body: { respCode: '000', respDesc, ...(data !== undefined && { data }) } });
// Lengths as the client counts them: UTF-16 units.
const tooLong = (value) => value.length > MAX_TEXT;

function userRecords(state, session) {
  state.users[session.uid] ??= { favourites: {}, notes: {}, removedWrong: {} };
  return state.users[session.uid];
}

// The session, the user's records and the question the request names, or the refusal.
function subject(ctx) {
  const session = ctx.session();
  if (!session) return { refusal: NOT_LOGGED_IN };
  const params = ctx.params ?? {};
  if (text(params.typ) !== QUESTION_TYP) return { refusal: BAD_PARAMS };
  // The online mocks' questions (module 8) take notes and error reports too.
  const id = text(params.questionId);
  const question = bank.BY_QUESTION.get(id) ?? (onlineMocks.numberOfQuestion(id) === null ? null : { questionId: id });
  if (!question) return { refusal: NO_QUESTION };
  return { session, user: userRecords(ctx.state, session), question, params };
}

const stamp = (ctx) => String(Math.floor(ctx.server.now() / 1000));

// ---- favourites ---------------------------------------------------------------

function addOrCancelFavourite(ctx) {
  const { refusal, session, user, question, params } = subject(ctx);
  if (refusal) return { body: refusal };
  const existing = user.favourites[question.questionId];
  const id = text(params.id);
  if (id !== '') {
    if (!existing || existing.id !== id) return { body: NO_FAVOURITE };
    delete user.favourites[question.questionId];
    return ok('取消收藏成功');
  }
  if (existing) return { body: ALREADY_FAVOURITE };
  const wanted = text(params.favoriteId);
  const folder = wanted === '' ? FOLDERS[0] : FOLDERS.find((f) => f.favoriteId === wanted);
  if (!folder) return { body: NO_FOLDER };
  user.favourites[question.questionId] = {
    id: String(ctx.state.nextId++),
    createTime: stamp(ctx),
    favorite: folder.name,
    userId: session.uid,
    questionId: question.questionId,
    favoriteId: folder.favoriteId,
    moduleId: text(params.moduleId),
    typ: QUESTION_TYP,
    resolveId: '',
  };
  return ok(`已收藏到“${folder.name}”`);
}

// ---- notes and error reports ----------------------------------------------------

function operateNote(ctx) {
  const { refusal, session, user, question, params } = subject(ctx);
  if (refusal) return { body: refusal };
  const existing = user.notes[question.questionId];
  const id = text(params.id);
  if (id !== '' && (!existing || existing.id !== id)) return { body: NO_NOTE };
  const note = text(params.note).trim();
  if (note === '') {
    // Saving an existing note empty takes it away.
    if (!existing || id === '') return { body: EMPTY_TEXT };
    delete user.notes[question.questionId];
    return ok('笔记已删除');
  }
  if (tooLong(note)) return { body: TEXT_TOO_LONG };
  const record = existing && id !== '' ? existing : { id: String(ctx.state.nextId++), createTime: stamp(ctx) };
  Object.assign(record, {
    doTime: '',
    note,
    userId: session.uid,
    questionId: question.questionId,
    isRight: '',
    typ: QUESTION_TYP,
    userChoice: text(params.userChoice),
    resolveId: '',
    moduleId: text(params.moduleId),
  });
  user.notes[question.questionId] = record;
  return ok('保存成功');
}

function addCorrection(ctx) {
  const { refusal, session, question, params } = subject(ctx);
  if (refusal) return { body: refusal };
  const correct = text(params.correct).trim();
  if (correct === '') return { body: EMPTY_TEXT };
  if (tooLong(correct)) return { body: TEXT_TOO_LONG };
  ctx.state.corrections.push({
    userId: session.uid,
    questionId: question.questionId,
    moduleId: text(params.moduleId),
    correct,
    createTime: stamp(ctx),
  });
  return ok('提交成功');
}

// ---- the wrong-question book ------------------------------------------------------

// The bank's record of the user's answer to the question, or undefined.
function bankAnswer(ctx, session, questionId) {
  return ctx.server.state.handlers.bank?.users?.[session.uid]?.answers?.[questionId];
}

function removeWrong(ctx) {
  const session = ctx.session();
  if (!session) return { body: NOT_LOGGED_IN };
  const question = bank.BY_QUESTION.get(text(ctx.params?.questionId));
  if (!question) return { body: NO_QUESTION };
  const user = userRecords(ctx.state, session);
  const answer = bankAnswer(ctx, session, question.questionId);
  if (!answer || answer.right !== false || user.removedWrong[question.questionId] === answer) {
    return { body: NOT_IN_WRONG_BOOK };
  }
  // The answer removed: a later wrong answer is a new record and comes back.
  user.removedWrong[question.questionId] = answer;
  return ok('删除成功');
}

// ---- lookups for other handlers ----------------------------------------------------

function recordsOf(ctx) {
  const session = ctx.session();
  const state = ctx.server.state.handlers.studyrecords;
  return session && state ? state.users[session.uid] : undefined;
}

// {note, remember} of the session user for a question ({} each when none).
function questionRecords(ctx, questionId) {
  const user = recordsOf(ctx);
  const id = text(questionId);
  return { note: { ...(user?.notes[id] ?? {}) }, remember: { ...(user?.favourites[id] ?? {}) } };
}

// Whether the bank's answer record puts the question in the session user's
// wrong-question book: a wrong answer the user has not removed.
function inWrongBook(ctx, questionId, answer) {
  if (!answer || answer.right !== false) return false;
  return recordsOf(ctx)?.removedWrong[text(questionId)] !== answer;
}

const ROUTES = {
  'remember/addOrCancelReme': addOrCancelFavourite,
  'note/operateNote': operateNote,
  'correct/addCorr': addCorrection,
  'wrong/remove': removeWrong,
};

module.exports = {
  paths: Object.keys(ROUTES),
  initialState: () => ({ users: {}, corrections: [], nextId: 1 }),
  handle: (ctx) => ROUTES[ctx.path](ctx),
  questionRecords,
  inWrongBook,
  FOLDERS,
};
