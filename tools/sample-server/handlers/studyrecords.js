'use strict';
// The signed-in user's study records on questions and exam-point lessons:
// favourites filed in folders ("remember/addOrCancelReme"), the user's own
// folders ("favorite/listFavo", "favorite/addFavo"), notes
// ("note/operateNote"), error reports ("correct/addCorr") and removals from
// the wrong-question book ("wrong/remove"). An item is a question ("typ"
// "0", "questionId") or a lesson ("typ" "1", "resolveId"; a cancel names the
// lesson under "questionId", as the lesson pages send it). Everything is
// kept per user; writes without a session answer {"respCode": "1",
// "respDesc": "你还未登录"}.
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
const TEXT_TOO_LONG = { respCode: '2009', respDesc: '内容不能超过3000字' };
const NO_NOTE = { respCode: '2010', respDesc: '笔记不存在' };
const FOLDER_NAME_EMPTY = { respCode: '2011', respDesc: '收藏夹名字不能为空' };
const FOLDER_NAME_TOO_LONG = { respCode: '2012', respDesc: '收藏夹名字不能超过16位' };
const FOLDER_EXISTS = { respCode: '2013', respDesc: '收藏夹已存在' };
// Lengths as the client counts them: UTF-16 units.
const MAX_TEXT = 3000;
const MAX_FOLDER_NAME = 16;
const QUESTION_TYP = '0';
const LESSON_TYP = '1';
// "favoriteId" "" files here; the client shows it as "默认" and the list leaves it out.
const DEFAULT_FOLDER = { favoriteId: '', name: '默认收藏夹' };
// The demo account's own folders, the first with three questions in it.
const DEMO_USER = '10001';
const DEMO_FOLDERS = [{ name: '真题易错', entries: 3 }, { name: '待整理', entries: 0 }];

const text = (value) => (value === undefined || value === null ? '' : String(value));
const ok = (respDesc, data) => ({ body: { respCode: '000', respDesc, ...(data !== undefined && { data }) } });
const stamp = (ctx) => String(Math.floor(ctx.server.now() / 1000));
const lessonKey = (id) => `lesson:${id}`;

// Questions the demo account has filed from the start: late in the bank,
// away from the first questions the practice runs show.
function demoQuestions(count) {
  return count === 0 ? [] : [...bank.BY_QUESTION.keys()].slice(-count);
}

function seedDemo(state, records) {
  for (const { name, entries } of DEMO_FOLDERS) {
    const folder = { id: String(state.nextId++), name, userId: DEMO_USER, createTime: '1700000000' };
    records.folders.push(folder);
    for (const questionId of demoQuestions(entries)) {
      records.favourites[questionId] = {
        id: String(state.nextId++), createTime: '1700000000', favorite: name, userId: DEMO_USER, questionId,
        favoriteId: folder.id, moduleId: '1', typ: QUESTION_TYP, resolveId: '',
      };
    }
  }
  // The notes the review centre lists; required here, where the demo's records begin.
  Object.assign(records.notes, require('./review-notes').demoNotes(() => state.nextId++));
}

function userRecords(state, session) {
  if (!state.users[session.uid]) {
    state.users[session.uid] = { favourites: {}, notes: {}, removedWrong: {}, folders: [] };
    if (session.uid === DEMO_USER) seedDemo(state, state.users[session.uid]);
  }
  return state.users[session.uid];
}

// The item a request names: a bank or online-mock question ("typ" "0"), or
// a lesson ("typ" "1", any positive id until the lessons have a catalogue).
// `lessonIdKey` is where a lesson's id travels ("resolveId", or
// "questionId" in a cancel).
function itemOf(params, lessonIdKey) {
  const typ = text(params.typ);
  if (typ === LESSON_TYP) {
    const id = text(params[lessonIdKey]);
    if (!/^[1-9][0-9]*$/.test(id)) return { refusal: NO_QUESTION };
    return { item: { typ, key: lessonKey(id), questionId: '', resolveId: id } };
  }
  if (typ !== QUESTION_TYP) return { refusal: BAD_PARAMS };
  // The online mocks' questions (module 8) take notes and error reports too.
  const id = text(params.questionId);
  const known = bank.BY_QUESTION.has(id) || onlineMocks.numberOfQuestion(id) !== null;
  if (!known) return { refusal: NO_QUESTION };
  return { item: { typ, key: id, questionId: id, resolveId: '' } };
}

// The session, the user's records and the item the request names, or the refusal.
function subject(ctx, lessonIdKey = 'resolveId') {
  const session = ctx.session();
  if (!session) return { refusal: NOT_LOGGED_IN };
  const params = ctx.params ?? {};
  const { refusal, item } = itemOf(params, lessonIdKey);
  if (refusal) return { refusal };
  return { session, user: userRecords(ctx.state, session), item, params };
}

// ---- favourites and folders ------------------------------------------------------

function cancelFavourite(ctx) {
  // A cancel names a lesson under "questionId" too.
  const { refusal, user, item, params } = subject(ctx, 'questionId');
  if (refusal) return { body: refusal };
  const existing = user.favourites[item.key];
  if (!existing || existing.id !== text(params.id)) return { body: NO_FAVOURITE };
  delete user.favourites[item.key];
  return ok('取消收藏成功');
}

function addFavourite(ctx) {
  const { refusal, session, user, item, params } = subject(ctx);
  if (refusal) return { body: refusal };
  if (user.favourites[item.key]) return { body: ALREADY_FAVOURITE };
  const wanted = text(params.favoriteId);
  // Only the default folder and the user's own folders take favourites.
  const folder = wanted === '' ? DEFAULT_FOLDER : user.folders.find((f) => f.id === wanted);
  if (!folder) return { body: NO_FOLDER };
  user.favourites[item.key] = {
    id: String(ctx.state.nextId++),
    createTime: stamp(ctx),
    favorite: folder.name,
    userId: session.uid,
    questionId: item.questionId,
    favoriteId: wanted,
    moduleId: text(params.moduleId),
    typ: item.typ,
    resolveId: item.resolveId,
  };
  // The lesson pager reads the lesson again by the new favourite's id.
  return ok(`已收藏到“${folder.name}”`, { id: user.favourites[item.key].id });
}

// The review centre's favourites cancel by {"typ", "id"} alone; entries of
// the kinds kept by reviewfavourites.js (2 mock question, 3 video, 4
// picture) are cancelled there.
function cancelByRecord(ctx) {
  const session = ctx.session();
  if (!session) return { body: NOT_LOGGED_IN };
  const typ = text(ctx.params?.typ);
  if (typ !== QUESTION_TYP && typ !== LESSON_TYP) return require('./reviewfavourites').cancelEntry(ctx);
  const user = userRecords(ctx.state, session);
  const id = text(ctx.params?.id);
  const key = Object.keys(user.favourites).find((k) => user.favourites[k].id === id && user.favourites[k].typ === typ);
  if (key === undefined) return { body: NO_FAVOURITE };
  delete user.favourites[key];
  return ok('取消收藏成功');
}

function addOrCancelFavourite(ctx) {
  if (text(ctx.params?.id) === '') return addFavourite(ctx);
  return ctx.params?.questionId === undefined ? cancelByRecord(ctx) : cancelFavourite(ctx);
}

function listFolders(ctx) {
  const session = ctx.session();
  if (!session) return { body: NOT_LOGGED_IN };
  const user = userRecords(ctx.state, session);
  const inFolder = (id) => Object.values(user.favourites).filter((f) => f.favoriteId === id).length;
  return ok('查询成功', user.folders.map((f) => ({ ...f, remembers: String(inFolder(f.id)) })));
}

function addFolder(ctx) {
  const session = ctx.session();
  if (!session) return { body: NOT_LOGGED_IN };
  const name = text(ctx.params?.name);
  if (name.trim() === '') return { body: FOLDER_NAME_EMPTY };
  if (name.length > MAX_FOLDER_NAME) return { body: FOLDER_NAME_TOO_LONG };
  const user = userRecords(ctx.state, session);
  if (user.folders.some((f) => f.name === name)) return { body: FOLDER_EXISTS };
  user.folders.push({ id: String(ctx.state.nextId++), name, userId: session.uid, createTime: stamp(ctx) });
  return ok('创建成功');
}

// ---- notes and error reports ----------------------------------------------------

// The review centre deletes a note by {"typ", "id"} alone.
function deleteNote(ctx) {
  const session = ctx.session();
  if (!session) return { body: NOT_LOGGED_IN };
  const user = userRecords(ctx.state, session);
  const id = text(ctx.params?.id);
  const entry = Object.entries(user.notes).find(([, note]) => note.id === id && note.typ === text(ctx.params?.typ));
  if (!entry) return { body: NO_NOTE };
  delete user.notes[entry[0]];
  return ok('删除成功');
}

function saveNote(ctx) {
  const { refusal, session, user, item, params } = subject(ctx);
  if (refusal) return { body: refusal };
  const existing = user.notes[item.key];
  const id = text(params.id);
  if (id !== '' && (!existing || existing.id !== id)) return { body: NO_NOTE };
  // Kept as sent: the client removes emoji and refuses blank texts itself.
  const note = text(params.note);
  if (note.trim() === '') {
    // Saving an existing note empty takes it away.
    if (!existing || id === '') return { body: EMPTY_TEXT };
    delete user.notes[item.key];
    return ok('笔记已删除');
  }
  if (note.length > MAX_TEXT) return { body: TEXT_TOO_LONG };
  const record = existing && id !== '' ? existing : { id: String(ctx.state.nextId++), createTime: stamp(ctx) };
  Object.assign(record, {
    doTime: '',
    note,
    userId: session.uid,
    questionId: item.questionId,
    isRight: '',
    typ: item.typ,
    userChoice: text(params.userChoice),
    resolveId: item.resolveId,
    moduleId: text(params.moduleId),
  });
  user.notes[item.key] = record;
  return ok('保存成功');
}

const operateNote = (ctx) => (ctx.params && !('note' in ctx.params) ? deleteNote(ctx) : saveNote(ctx));

function addCorrection(ctx) {
  const { refusal, session, item, params } = subject(ctx);
  if (refusal) return { body: refusal };
  const correct = text(params.correct);
  if (correct.trim() === '') return { body: EMPTY_TEXT };
  if (correct.length > MAX_TEXT) return { body: TEXT_TOO_LONG };
  ctx.state.corrections.push({
    userId: session.uid,
    typ: item.typ,
    questionId: item.questionId,
    resolveId: item.resolveId,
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

// The session user's records (created, and seeded for the demo account, when
// first asked); undefined without a session.
function userRecordsOf(ctx) {
  const session = ctx.session();
  const state = ctx.server.state.handlers.studyrecords;
  return session && state ? userRecords(state, session) : undefined;
}

// {note, remember} of the session user for a question (the demo's seeded
// records too when a question is the first thing asked) ({} each when none).
function questionRecords(ctx, questionId) {
  const user = userRecordsOf(ctx);
  const id = text(questionId);
  return { note: { ...(user?.notes[id] ?? {}) }, remember: { ...(user?.favourites[id] ?? {}) } };
}

// {note, remember} of the session user for an exam-point lesson ({} each when none).
function lessonRecords(ctx, lessonId) {
  const user = userRecordsOf(ctx);
  const key = lessonKey(text(lessonId));
  return { note: { ...(user?.notes[key] ?? {}) }, remember: { ...(user?.favourites[key] ?? {}) } };
}

// The lesson id of the session user's lesson favourite ("favourites") or
// lesson note ("notes") whose record id is `recordId`; undefined when none.
function lessonOfRecord(ctx, kind, recordId) {
  const records = recordsOf(ctx)?.[kind] ?? {};
  const wanted = text(recordId);
  const found = Object.values(records).find((record) => record.typ === LESSON_TYP && text(record.id) === wanted);
  return found ? found.resolveId : undefined;
}

// Takes away the session user's favourite filed through the folder chooser
// ("<id>" of a question, "lesson:<id>" of a lesson); true when there was one.
// The mock screens cancel by item alone, also what the chooser filed.
function cancelFiled(ctx, key) {
  const user = recordsOf(ctx);
  if (!user?.favourites[key]) return false;
  delete user.favourites[key];
  return true;
}

// Whether the bank's answer record puts the question in the session user's
// wrong-question book: a wrong answer the user has not removed.
function inWrongBook(ctx, questionId, answer) {
  if (!answer || answer.right !== false) return false;
  return recordsOf(ctx)?.removedWrong[text(questionId)] !== answer;
}

// The session user's records, made (and the demo's seeded) on first use;
// undefined without a session. The review centre's favourites add to them.
function recordsOfSession(ctx) {
  const session = ctx.session();
  const state = ctx.server.state.handlers.studyrecords;
  return session && state ? userRecords(state, session) : undefined;
}

// A new record id from the ids these records take theirs from.
function nextRecordId(ctx) {
  return String(ctx.server.state.handlers.studyrecords.nextId++);
}

const ROUTES = {
  'remember/addOrCancelReme': addOrCancelFavourite,
  'note/operateNote': operateNote,
  'correct/addCorr': addCorrection,
  'wrong/remove': removeWrong,
  'favorite/listFavo': listFolders,
  'favorite/addFavo': addFolder,
};

module.exports = {
  paths: Object.keys(ROUTES),
  initialState: () => ({ users: {}, corrections: [], nextId: 1 }),
  handle: (ctx) => ROUTES[ctx.path](ctx),
  questionRecords,
  lessonRecords,
  userRecordsOf,
  lessonOfRecord,
  cancelFiled,
  inWrongBook,
  recordsOfSession,
  nextRecordId,
  DEFAULT_FOLDER,
};
