'use strict';
// The exam-point lessons: a page of Chinese HTML per lesson (the method, a
// worked example, a picture or chart where the lesson has one), one to three
// per leaf category, with the session user's favourite ("remember") and
// note of it.
//   - "category/resolve" {}: the categories of the lesson tree as data, a
//     flat list of {id, pid, name, questionCount, rank, userDoCount,
//     userDoRightCount, doUsersCount}: the bank's tree (top level pid 1),
//     plus a top-level category without children (申论, no lessons yet) and
//     one whose parent is not in the list, as the server's own data has;
//   - "resolve/list" {"categoryIds": [ids] or "id,id"}: the lessons of the
//     categories, in the order asked, as data;
//   - "resolve/get" {"reqId", "reqType"}: one lesson as data, named by the
//     user's lesson favourite ("1") or note ("2") record id, by its category
//     (the score reports' exam points, "4": the category's first lesson), or
//     by its own id ("3");
//   - "resolve/picture/<name>": the lessons' pictures.
// The lessons come from data/resolves/lessons.json by category id; a leaf
// category without its own entry gets one lesson made from its name, so
// every category the bank's questions carry has a lesson.
// The favourite is the mock screens' ("remember/add" itemType "1") or the
// folder chooser's ("remember/addOrCancelReme" typ "1"); the note is the
// note editor's (typ "1"). Refusals: 2002 bad parameters; 2015 no lesson.
const fs = require('node:fs');
const path = require('node:path');
const { CATEGORIES, BY_ID } = require('../bank/categories');
const { questionsIn } = require('../bank');
const studyrecords = require('./studyrecords');

const DATA_DIR = path.resolve(__dirname, '..', 'data', 'resolves');
const PICTURE_PREFIX = 'resolve/picture/';
const CREATE_TIME = '1735660800000';
const BAD_PARAMS = { respCode: '2002', respDesc: '参数错误' };
const NO_LESSON = { respCode: '2015', respDesc: '考点讲解不存在' };

const text = (value) => (value === undefined || value === null ? '' : String(value));
const ok = (data) => ({ body: { respCode: '000', respDesc: '查询成功', data } });
const escape = (value) => text(value).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

function loadLessons() {
  const own = JSON.parse(fs.readFileSync(path.join(DATA_DIR, 'lessons.json'), 'utf8')).lessons;
  const covered = new Set(own.map((lesson) => lesson.categoryId));
  // One lesson per leaf category the data leaves out, id = category id × 10 + 1.
  const made = CATEGORIES.filter((c) => c.leaf && !covered.has(c.id)).map((c) => ({
    id: c.id * 10 + 1,
    categoryId: c.id,
    title: `${c.name}的考点讲解`,
    name: c.path.join('-'),
    method: [
      `审清题干：先判断题目考查的是“${c.name}”中的哪一类知识点。`,
      '回到材料：在材料或题干中找到与选项对应的依据，不凭印象作答。',
      '逐项排除：把明显错误的选项先排除，再在剩下的选项中比较。',
    ],
  }));
  return [...own, ...made];
}

const LESSONS = loadLessons();

// Beside the bank's tree: a top-level category without children and one whose parent is missing.
const TREE_EXTRAS = [
  { id: 60, pid: 1, name: '申论' },
  { id: 7001, pid: 700, name: '公文写作' },
];
const BY_LESSON = new Map(LESSONS.map((lesson) => [lesson.id, lesson]));
const PICTURES = new Set(LESSONS.map((lesson) => lesson.picture).filter(Boolean));

function pictureUrl(ctx, name) {
  const host = ctx.headers.host ?? '127.0.0.1';
  return `http://${host}${ctx.server.prefix ?? ''}/qxapp_server/${PICTURE_PREFIX}${name}`;
}

// A fragment for the client's own page, which sets the body's type size:
// the lesson's sizes are relative to it, so the same lesson reads larger
// where the client sets it larger.
function htmlOf(ctx, lesson) {
  const parts = [
    '<style>h2{font-size:1.25em;margin:10px 0 4px}h3{color:#23ACC4;font-size:1.05em;margin:14px 0 6px}',
    'img{max-width:100%}li,p{margin:6px 0}',
    '.example{background:#F5F5F5;padding:8px 10px;border-radius:4px}</style>',
    `<h2>${escape(lesson.title)}</h2>`,
    `<p style="color:#888">考点：${escape(lesson.name)}</p>`,
    '<h3>【方法】</h3><ol>',
    ...lesson.method.map((step) => `<li>${escape(step)}</li>`),
    '</ol>',
  ];
  if (lesson.picture) parts.push(`<p><img src="${pictureUrl(ctx, lesson.picture)}" alt="${escape(lesson.title)}"></p>`);
  const example = lesson.example;
  if (example) {
    parts.push(
      '<h3>【例题】</h3><div class="example">',
      `<p>${escape(example.stem)}</p>`,
      ...(example.question ? [`<p>${escape(example.question)}</p>`] : []),
      ...example.options.map((option) => `<p>${escape(option)}</p>`),
      '</div>',
      `<h3>【解析】</h3><p><b>答案：${escape(example.answer)}</b></p><p>${escape(example.analysis)}</p>`,
    );
  }
  return parts.join('');
}

// The favourite of the lesson: the mock screens' first, else the folder chooser's.
function rememberOf(ctx, lessonId) {
  const session = ctx.session();
  if (!session) return undefined;
  const key = `lesson:${lessonId}`;
  const hall = ctx.server.state.handlers.onlineexam?.users?.[session.uid]?.favourites?.[key];
  if (hall) return { ...hall };
  const filed = studyrecords.lessonRecords(ctx, lessonId).remember;
  return text(filed.id) === '' ? undefined : filed;
}

function noteOf(ctx, lessonId) {
  const note = studyrecords.lessonRecords(ctx, lessonId).note;
  return text(note.note) === '' ? undefined : note;
}

function lessonReply(ctx, lesson) {
  const remember = rememberOf(ctx, lesson.id);
  const note = noteOf(ctx, lesson.id);
  const category = BY_ID.get(lesson.categoryId);
  return {
    id: lesson.id,
    title: lesson.title,
    // The exam point's own name: screens use it as a title and a practice
    // run's category name; the full path stays in the lesson's text.
    name: category ? category.name : lesson.name.split('-').pop(),
    content: htmlOf(ctx, lesson),
    categoryId: lesson.categoryId,
    categoryName: category ? category.name : '',
    createTime: CREATE_TIME,
    categoryQuestionCount: 0,
    ...(remember && { remember }),
    ...(note && { note }),
  };
}

// "categoryIds" as a list of numbers: a JSON list, or a text of ids joined by commas.
function categoryIdsOf(params) {
  const raw = params?.categoryIds;
  const list = Array.isArray(raw) ? raw : text(raw).split(',');
  return list.map((id) => Number.parseInt(text(id).trim(), 10)).filter(Number.isInteger);
}

function list(ctx) {
  const ids = categoryIdsOf(ctx.params);
  if (ids.length === 0) return { body: BAD_PARAMS };
  return ok(ids.flatMap((id) => LESSONS.filter((lesson) => lesson.categoryId === id)).map((l) => lessonReply(ctx, l)));
}

// The lesson a "resolve/get" pair names: "1" the user's lesson favourite by
// its record id, "2" the user's lesson note by its record id, "4" a score
// report's exam point by its category id (its first lesson), otherwise ("3",
// a message's lesson) the lesson id. A category's exam point may also carry
// a lesson id, so "4" takes one too.
function lessonNamed(ctx, reqType, reqId) {
  if (reqType === '1' || reqType === '2') {
    const kind = reqType === '1' ? 'favourites' : 'notes';
    const lessonId = Number.parseInt(text(studyrecords.lessonOfRecord(ctx, kind, reqId)), 10);
    return BY_LESSON.get(lessonId);
  }
  const id = Number.parseInt(reqId, 10);
  if (reqType === '4') return LESSONS.find((l) => l.categoryId === id) ?? BY_LESSON.get(id);
  return BY_LESSON.get(id) ?? LESSONS.find((l) => l.categoryId === id);
}

function get(ctx) {
  const reqId = text(ctx.params?.reqId);
  if (!Number.isInteger(Number.parseInt(reqId, 10))) return { body: BAD_PARAMS };
  const lesson = lessonNamed(ctx, text(ctx.params?.reqType), reqId);
  return lesson ? ok(lessonReply(ctx, lesson)) : { body: NO_LESSON };
}

function categories() {
  return ok([...CATEGORIES, ...TREE_EXTRAS].map((c) => ({
    id: c.id,
    pid: c.pid,
    name: c.name,
    questionCount: questionsIn([c.id]).length,
    rank: 0,
    userDoCount: 0,
    userDoRightCount: 0,
    doUsersCount: 0,
  })));
}

function picture(ctx) {
  const name = ctx.path.slice(PICTURE_PREFIX.length);
  if (!PICTURES.has(name)) return { status: 404, raw: 'no such picture', contentType: 'text/plain' };
  return { rawBase64: fs.readFileSync(path.join(DATA_DIR, name)).toString('base64'), contentType: 'image/png' };
}

const ROUTES = { 'category/resolve': categories, 'resolve/list': list, 'resolve/get': get };

module.exports = {
  paths: [...Object.keys(ROUTES), ...[...PICTURES].map((name) => PICTURE_PREFIX + name)],
  handle: (ctx) => (ctx.path.startsWith(PICTURE_PREFIX) ? picture(ctx) : ROUTES[ctx.path](ctx)),
  LESSONS,
};
