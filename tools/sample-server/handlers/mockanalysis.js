'use strict';
// The reference analyses of a handed-in online mock:
//   - "up5/doQuestion/info" {"doQuestionId"}: every question of the hand-in's
//     paper, in paper order, as data.questionInfoList: the stem and options,
//     the candidate's answer record ("doQuestionDetailData": isRight graded
//     by the server, doTime in seconds; absent for a question left blank),
//     one or two teachers' worked analyses ("questionAnalysisList", the first
//     with the share link; a figure or chart question's analysis shows the
//     picture), the analysis text ("questionResolve", HTML), the exam-point
//     category ("categoryData") and the user's favourite and note;
//   - "up5/questionInfo/info" {"questionIds"}: the same questions without an
//     answer record, with the user's favourite and note as they are now;
//   - "up5/teacher/avatar/<id>": the teachers' pictures.
// Only the user's own hand-ins answer: 1 no session; 2002 bad parameters;
// 2014 no such hand-in of this user.
const { avatarPng } = require('../lib/avatar');
const { BY_ID } = require('../bank/categories');
const mocks = require('../bank/online-mocks');
const reports = require('../bank/mock-reports');
const { favouriteOf } = require('./onlineexam');
const studyrecords = require('./studyrecords');

const REFUSALS = {
  session: { respCode: '1', respDesc: '你还未登录' },
  params: { respCode: '2002', respDesc: '参数错误' },
  handIn: { respCode: '2014', respDesc: '没有找到该次答题记录' },
};
const AVATAR_PATH = 'up5/teacher/avatar/';
const MOST_IDS = 200;

const TEACHERS = [
  { userId: 60101, nickName: '李明远', intro: '公考行测资深讲师，十年命题研究经验' },
  { userId: 60102, nickName: '王秀华', intro: '言语理解与判断推理主讲，擅长逻辑判断' },
  { userId: 60103, nickName: '陈思远', intro: '数量关系与资料分析主讲，讲究速算技巧' },
  { userId: 60104, nickName: '张静怡', intro: '常识判断主讲，长于时政与法律常识' },
];
// The teacher who writes a part's first analysis, by the part's top category.
const LEAD_BY_TOP = {
  常识判断: 3, 言语理解与表达: 1, 数量关系: 2, 判断推理: 1, 资料分析: 2,
};
const TIPS_BY_TOP = {
  常识判断: '这类题目重在平时积累，建议把近一年的时政热点和常考法条整理成表，考前集中过一遍。',
  言语理解与表达: '先找转折、因果等关联词定位主旨句，再用排除法去掉偷换概念、以偏概全的选项。',
  数量关系: '先看选项特征再列式，能用代入、整除或比例法的不要硬算，考场上每题控制在一分半以内。',
  判断推理: '图形题先看元素组成，再看位置和数量；逻辑题先画出推理关系，再逐项验证。',
  资料分析: '先读问题再回资料定位数据，计算时善用截位直除和估算，注意单位和时间表述。',
};

const text = (value) => (value === undefined || value === null ? '' : String(value));
const ok = (data) => ({ body: { respCode: '000', respDesc: '操作成功', data } });
const refuse = (refusal) => ({ body: { ...refusal } });
const letters = (answers) => answers.map((i) => 'ABCDEF'[i]).join('');

function apiBase(ctx) {
  return `http://${ctx.headers.host ?? '127.0.0.1'}${ctx.server?.prefix ?? ''}/qxapp_server/`;
}

const onlineExamState = (ctx) => ctx.server.state.handlers.onlineexam;

// The session user's hand-in of the id: a kept one, or a seeded one of a mock the user is seeded as having sat.
function handInOf(ctx, uid, doQuestionId) {
  const id = Number.parseInt(text(doQuestionId), 10);
  if (!Number.isInteger(id)) return null;
  const kept = onlineExamState(ctx).handIns.find((h) => h.uid === uid && h.id === id);
  if (kept) return { record: kept, mock: mocks.mockOf(kept.subjectId) };
  for (const mock of mocks.MOCKS.filter((m) => m.handedIn.includes(uid))) {
    const seeded = reports.seededHandIn(mock, uid, ctx.server.now());
    if (seeded.id === id) return { record: seeded, mock };
  }
  return null;
}

// The seconds a seeded answer took: fixed per question, 25 to 114.
const seededSeconds = (questionId) => 25 + ((Number(questionId) * 37) % 90);

function noteOf(ctx, questionId) {
  const note = studyrecords.questionRecords(ctx, questionId).note;
  return text(note.note) === '' ? undefined : note;
}

function picturesOf(stored) {
  if (stored.optionPictures) return [stored.optionPictures[stored.answers[0]]];
  if (stored.stemPicture) return [stored.stemPicture];
  if (stored.material && typeof stored.material === 'object') return [stored.material.picture];
  return [];
}

// The worked answer of the lead teacher: answer, analysis, the tip, and
// last the figure when there is one (the page shows pictures under the text).
function resolveOf(stored, pictureUrl) {
  const top = stored.categoryAllName.split('-')[0];
  const [picture] = picturesOf(stored);
  const figure = picture
    ? `<p>${stored.optionPictures ? '附：正确选项的图形' : '附：解题所用的资料'}</p><p><img src="${pictureUrl(picture)}"></p>`
    : '';
  return `<p><b>【答案】</b>${letters(stored.answers)}</p>`
    + `<p><b>【解析】</b>${stored.analysis}</p>`
    + `<p><b>【技巧】</b>${TIPS_BY_TOP[top] ?? ''}</p>${figure}`;
}

function analysesOf(ctx, sharePrefix, stored, questionId, resolve) {
  const top = stored.categoryAllName.split('-')[0];
  const lead = TEACHERS[LEAD_BY_TOP[top] ?? 0];
  const second = TEACHERS[(TEACHERS.indexOf(lead) + 1) % TEACHERS.length];
  const analysis = (teacher, content, index) => ({
    id: questionId * 10 + index,
    updateTime: 1764000000000 + index,
    mediaType: 1,
    recommendCount: 120 - index * 37,
    voteCount: 86 - index * 29,
    type: 1,
    voteFlag: 0,
    commentCount: 12 - index * 5,
    textContent: content.replace(/<[^>]*>/g, ''),
    shareUrl: `${sharePrefix}/analysis/${questionId}/${index + 1}`,
    content,
    userInfo: { userId: teacher.userId, sex: 1, type: 2, nickName: teacher.nickName, headUrl: `${apiBase(ctx)}${AVATAR_PATH}${teacher.userId}`, background: '', intro: teacher.intro },
  });
  const list = [analysis(lead, resolve, 0)];
  // Every other question has a second teacher's short note.
  if (questionId % 2 === 0) list.push(analysis(second, `<p>${TIPS_BY_TOP[top] ?? ''}</p>`, 1));
  return list;
}

// One question (`full`: its number in the full paper) as the analyses read
// it, numbered `number` in its paper; `answer` is the user's answer record or undefined.
function infoOf(ctx, uid, mock, full, number, answer) {
  const pictureUrl = (name) => `${apiBase(ctx)}onlineExam/picture?name=${name}.png`;
  const hall = mocks.questionElement(full, { subjectTitle: mock ? mock.title : '', pictureUrl });
  const stored = mocks.storedQuestion(full);
  const category = BY_ID.get(stored.categoryId);
  const resolve = resolveOf(stored, pictureUrl);
  const remember = favouriteOf(ctx, uid, hall.questionId);
  const note = noteOf(ctx, hall.questionId);
  return {
    questionType: hall.questionType,
    questionId: hall.questionId,
    provinceId: hall.provinceId,
    funcType: hall.funcType,
    subjectQuestionNo: number,
    questionAnalysisAllCount: 0,
    subjectTitle: hall.subjectTitle,
    categoryAllName: stored.categoryAllName,
    questionResolve: resolve,
    moduleId: mocks.MODULE_ID,
    questionTitles: hall.questionTitles,
    questionAnswers: hall.questionAnswers,
    questionAnalysisList: analysesOf(ctx, mock ? `https://www.example.cn/mock/${mock.id}` : 'https://www.example.cn', stored, hall.questionId, resolve),
    questionPlatformData: {
      id: hall.questionId, doTime: 30 + (full % 60), createCount: 3000 + full * 11, rightCount: 1500 + full * 7,
      updateTime: 1764000000000, questionId: hall.questionId, createTime: 1763000000000,
    },
    ...(answer && { doQuestionDetailData: answer }),
    ...(remember && { rememberData: remember }),
    ...(note && { noteData: note }),
    categoryData: { id: category.id, pid: category.pid, name: category.name },
  };
}

function analyses(ctx) {
  const session = ctx.session();
  if (!session) return refuse(REFUSALS.session);
  if (text(ctx.params?.doQuestionId) === '') return refuse(REFUSALS.params);
  const found = handInOf(ctx, session.uid, ctx.params.doQuestionId);
  if (!found || !found.mock) return refuse(REFUSALS.handIn);
  const { record, mock } = found;
  const details = new Map();
  for (const detail of Array.isArray(record.doQuestionDetails) ? record.doQuestionDetails : []) {
    const full = mocks.numberOfQuestion(detail?.questionId);
    if (full !== null) details.set(full, detail);
  }
  const right = new Set(record.grade.rightNos);
  const done = new Set(record.grade.doneNos);
  const numbers = mocks.paperOf(mock).numbers;
  const list = numbers.map((full, position) => {
    const number = position + 1;
    const questionId = mocks.QUESTION_BASE + full;
    const detail = details.get(full);
    const stored = mocks.storedQuestion(full);
    const answer = done.has(number) ? {
      id: record.id * 1000 + number,
      moduleId: mocks.MODULE_ID,
      isRight: right.has(number) ? 1 : 0,
      doTime: Number.parseInt(text(detail?.doTime), 10) > 0 ? Number.parseInt(text(detail.doTime), 10) : seededSeconds(questionId),
      createTime: record.receivedAt,
      userChoice: text(detail?.userChoice),
      userInfoData: { userId: Number(session.uid) },
      categoryData: { id: stored.categoryId, pid: BY_ID.get(stored.categoryId).pid },
    } : undefined;
    return infoOf(ctx, session.uid, mock, full, number, answer);
  });
  return ok({ questionInfoList: list });
}

function questionInfo(ctx) {
  const session = ctx.session();
  if (!session) return refuse(REFUSALS.session);
  const ids = ctx.params?.questionIds;
  if (!Array.isArray(ids) || ids.length === 0 || ids.length > MOST_IDS) return refuse(REFUSALS.params);
  const list = ids.map((id) => mocks.numberOfQuestion(id)).filter((n) => n !== null)
    .map((full) => infoOf(ctx, session.uid, null, full, full, undefined));
  return ok({ questionInfoList: list });
}

function avatar(ctx) {
  const uid = ctx.path.slice(AVATAR_PATH.length);
  return { rawBase64: avatarPng(uid).toString('base64'), contentType: 'image/png' };
}

const ROUTES = {
  'up5/doQuestion/info': analyses,
  'up5/questionInfo/info': questionInfo,
};

module.exports = {
  paths: [...Object.keys(ROUTES), ...TEACHERS.map((t) => `${AVATAR_PATH}${t.userId}`)],
  handle: (ctx) => (ctx.path.startsWith(AVATAR_PATH) ? avatar(ctx) : ROUTES[ctx.path](ctx)),
};
