'use strict';
// The review centre's favourites: the user's own folders and the favourites
// filed outside them, one paged list, and the entries of one folder.
//   - "up5Remember/list" {"page", "size", "favoriteId": "0"}: data.rememberList,
//     the folders first ({id, name, num}, no "typ"), then the entries filed in
//     no folder of the user's own ({typ, id, name}, "cover" for videos and
//     picture entries that have one), newest first; "size" a page from "page" 1;
//   - "remember/listRemeByFId" {"id"}: the entries of one folder as data,
//     [{id, typ, name}], the whole folder in one reply;
//   - "favorite/delFavo" {"id"}: removes the folder with the favourites in it;
//   - "question/getQByROrN" {"reqId", "reqType": "1"}: the question of the
//     favourite record "reqId" as "question/getOne" answers it (a bank
//     question, or a mock exam's for a "typ" 2 entry);
//   - "remember/addOrCancelReme" {"typ", "id"} (studyrecords.js' path): an
//     entry of a kind kept here is cancelled by cancelEntry.
// A lesson entry opens with "resolve/get" {"reqType": "1"}, which names the
// lesson by the same record id (handlers/resolve.js).
//
// Questions and lessons are the favourites of handlers/studyrecords.js (the
// folder chooser's and the question screens'); a video ("typ" 3), a
// question of a mock exam ("typ" 2) and a picture entry ("typ" 4) are kept
// here. The demo account (10001) starts, on its first visit here, with three
// questions and two lessons in no folder, a mock question, a video with its
// cover and one without, and a picture entry: with its two folders (真题易错
// with three questions, 待整理 empty) eleven rows, so a second page.
// Refusals: 1 no session, 2002 bad parameters, 2004 no such favourite,
// 2006 no such folder.
const bank = require('../bank');
const onlineMocks = require('../bank/online-mocks');
const studyrecords = require('./studyrecords');
const { LESSONS } = require('./resolve');

const NOT_LOGGED_IN = { respCode: '1', respDesc: '你还未登录' };
const BAD_PARAMS = { respCode: '2002', respDesc: '参数错误' };
const NO_FAVOURITE = { respCode: '2004', respDesc: '收藏不存在' };
const NO_FOLDER = { respCode: '2006', respDesc: '收藏夹不存在' };
const DEMO_USER = '10001';
const QUESTION_TYP = '0';
const LESSON_TYP = '1';
const MOCK_QUESTION_TYP = '2';
const VIDEO_TYP = '3';
const PICTURE_TYP = '4';
const NAME_LENGTH = 28;
const SEED_TIME = 1700000000;

const text = (value) => (value === undefined || value === null ? '' : String(value));
const ok = (respDesc, data) => ({ body: { respCode: '000', respDesc, ...(data !== undefined && { data }) } });

function positiveInt(value) {
  const number = typeof value === 'number' ? value : Number.parseInt(text(value), 10);
  return Number.isInteger(number) && number > 0 ? number : null;
}

// A question's stem as a row's title: its first words.
function stemTitle(question) {
  const stem = (question?.stemParts ?? []).join('').replace(/<[^>]*>/g, '');
  return stem.length > NAME_LENGTH ? `${stem.slice(0, NAME_LENGTH)}…` : stem;
}

function apiBase(ctx) {
  return `http://${ctx.headers.host ?? '127.0.0.1'}${ctx.server.prefix ?? ''}/qxapp_server/`;
}

// The demo account's own: questions and lessons filed in no folder (through
// studyrecords), and the kinds kept here.
function seedDemo(ctx, records, own) {
  const questions = [...bank.BY_QUESTION.keys()].slice(-6, -3);
  questions.forEach((questionId, n) => {
    records.favourites[questionId] ??= {
      id: studyrecords.nextRecordId(ctx), createTime: String(SEED_TIME + 10 + n), favorite: '默认收藏夹',
      userId: DEMO_USER, questionId, favoriteId: '', moduleId: '1', typ: QUESTION_TYP, resolveId: '',
    };
  });
  [10211, 20121].forEach((lessonId, n) => {
    records.favourites[`lesson:${lessonId}`] ??= {
      id: studyrecords.nextRecordId(ctx), createTime: String(SEED_TIME + 20 + n), favorite: '默认收藏夹',
      userId: DEMO_USER, questionId: '', favoriteId: '', moduleId: '5', typ: LESSON_TYP, resolveId: String(lessonId),
    };
  });
  const mockQuestion = String(onlineMocks.QUESTION_BASE + 3);
  own.entries.push(
    { typ: MOCK_QUESTION_TYP, id: studyrecords.nextRecordId(ctx), createTime: String(SEED_TIME + 30), questionId: mockQuestion },
    { typ: VIDEO_TYP, id: '501', createTime: String(SEED_TIME + 31), name: '言语理解：逻辑填空的五种技巧', picture: 'video-1' },
    { typ: VIDEO_TYP, id: '504', createTime: String(SEED_TIME + 32), name: '资料分析：增长率快速计算' },
    { typ: PICTURE_TYP, id: studyrecords.nextRecordId(ctx), createTime: String(SEED_TIME + 33), name: '申论范文：基层治理的“绣花功夫”', picture: 'news-2' },
  );
}

// The session user's records (studyrecords') and what is kept here, or a refusal.
function userOf(ctx) {
  const session = ctx.session();
  if (!session) return { refusal: NOT_LOGGED_IN };
  const records = studyrecords.recordsOfSession(ctx);
  // This handler's state, also when studyrecords.js' path asks (cancelEntry).
  const state = ctx.server.state.handlers.reviewfavourites;
  state.users[session.uid] ??= { entries: [] };
  const own = state.users[session.uid];
  if (session.uid === DEMO_USER && !own.seeded) {
    own.seeded = true;
    seedDemo(ctx, records, own);
  }
  return { records, own };
}

function mockQuestionOf(questionId) {
  const number = onlineMocks.numberOfQuestion(questionId);
  return number === null ? undefined : onlineMocks.storedQuestion(number);
}

// A favourite of studyrecords as a row: a question's stem, a lesson's title.
function studyRow(favourite) {
  if (favourite.typ === LESSON_TYP) {
    const lesson = LESSONS.find((l) => String(l.id) === favourite.resolveId);
    return { typ: LESSON_TYP, id: favourite.id, name: lesson ? lesson.title : '考点讲解' };
  }
  const question = bank.BY_QUESTION.get(favourite.questionId) ?? mockQuestionOf(favourite.questionId);
  return { typ: QUESTION_TYP, id: favourite.id, name: stemTitle(question) };
}

function ownRow(ctx, entry) {
  const name = entry.typ === MOCK_QUESTION_TYP ? stemTitle(mockQuestionOf(entry.questionId)) : entry.name;
  const cover = entry.picture ? `${apiBase(ctx)}home/picture/${entry.picture}` : undefined;
  return { typ: entry.typ, id: entry.id, name, ...(cover && { cover }) };
}

const newestFirst = (a, b) => Number(b.createTime) - Number(a.createTime) || Number(b.id) - Number(a.id);

function list(ctx) {
  const { refusal, records, own } = userOf(ctx);
  if (refusal) return { body: refusal };
  const page = positiveInt(ctx.params?.page);
  const size = positiveInt(ctx.params?.size);
  if (!page || !size) return { body: BAD_PARAMS };
  const favourites = Object.values(records.favourites);
  const folders = records.folders.map((folder) => ({
    id: folder.id,
    name: folder.name,
    num: String(favourites.filter((f) => f.favoriteId === folder.id).length),
  }));
  const ownFolders = new Set(records.folders.map((folder) => folder.id));
  const entries = [
    ...favourites.filter((f) => !ownFolders.has(f.favoriteId)).map((f) => ({ row: studyRow(f), createTime: f.createTime, id: f.id })),
    ...own.entries.map((entry) => ({ row: ownRow(ctx, entry), createTime: entry.createTime, id: entry.id })),
  ].sort(newestFirst).map((entry) => entry.row);
  const rows = [...folders, ...entries];
  return ok('查询成功', { rememberList: rows.slice((page - 1) * size, page * size), total: String(rows.length) });
}

function folderNamed(records, id) {
  return records.folders.find((folder) => folder.id === text(id));
}

function folderEntries(ctx) {
  const { refusal, records } = userOf(ctx);
  if (refusal) return { body: refusal };
  const folder = folderNamed(records, ctx.params?.id);
  if (!folder) return { body: NO_FOLDER };
  const inside = Object.values(records.favourites).filter((f) => f.favoriteId === folder.id).sort(newestFirst);
  return ok('查询成功', inside.map(studyRow));
}

function deleteFolder(ctx) {
  const { refusal, records } = userOf(ctx);
  if (refusal) return { body: refusal };
  const folder = folderNamed(records, ctx.params?.id);
  if (!folder) return { body: NO_FOLDER };
  for (const [key, favourite] of Object.entries(records.favourites)) {
    if (favourite.favoriteId === folder.id) delete records.favourites[key];
  }
  records.folders.splice(records.folders.indexOf(folder), 1);
  return ok('删除成功');
}

// "question/getOne" of the handler that answers it, for the question named.
function questionReply(ctx, questionId) {
  const bankHandler = ctx.server.handlers.find((handler) => handler.name === 'bank');
  return bankHandler.handle({ ...ctx, path: 'question/getOne', params: { questionId }, state: ctx.server.state.handlers.bank });
}

function questionOfFavourite(ctx) {
  const { refusal, records, own } = userOf(ctx);
  if (refusal) return { body: refusal };
  const id = text(ctx.params?.reqId);
  if (text(ctx.params?.reqType) !== '1' || !positiveInt(id)) return { body: BAD_PARAMS };
  const filed = Object.values(records.favourites).find((f) => f.id === id && f.typ === QUESTION_TYP);
  if (filed) return questionReply(ctx, filed.questionId);
  const mock = own.entries.find((entry) => entry.id === id && entry.typ === MOCK_QUESTION_TYP);
  if (mock) return questionReply(ctx, mock.questionId);
  return { body: NO_FAVOURITE };
}

// A cancel of a kind kept here ({"typ", "id"}), which studyrecords.js hands on.
function cancelEntry(ctx) {
  const { refusal, own } = userOf(ctx);
  if (refusal) return { body: refusal };
  const at = own.entries.findIndex((entry) => entry.id === text(ctx.params?.id) && entry.typ === text(ctx.params?.typ));
  if (at < 0) return { body: NO_FAVOURITE };
  own.entries.splice(at, 1);
  return ok('取消收藏成功');
}

const ROUTES = {
  'up5Remember/list': list,
  'remember/listRemeByFId': folderEntries,
  'favorite/delFavo': deleteFolder,
  'question/getQByROrN': questionOfFavourite,
};

module.exports = {
  paths: Object.keys(ROUTES),
  initialState: () => ({ users: {} }),
  handle: (ctx) => ROUTES[ctx.path](ctx),
  cancelEntry,
};
