'use strict';
// The online mock exams: the catalogue of mocks the list pages through and
// the papers sat in the exam hall.
//
// A mock is { id (its sign-up item), questionSubjectId (its paper), title,
// author, price (fen), startHour and lengthHours of its window around the
// server's clock, doTime (seconds), paper ('full' or 'quiz'), signedUp and
// handedIn (the user ids seeded so) }. Its state follows the clock: not open
// yet, open now, closed.
//
// The full paper has the 135 questions of the written test in its five
// parts (常识判断 1–20, 言语理解与表达 21–60, 数量关系 61–75, 判断推理
// 76–115, 资料分析 116–135); the quiz has 10 of them, two of each part.
// Question n of the full paper has the id 830000 + n in every mock, so a
// favourite of a question holds wherever it is asked.
const { QUESTIONS, picture } = require('./index');
const { BY_ID } = require('./categories');
const { define } = require('./question');
const extra = require('./mock-extra');

const HOUR = 3600 * 1000;
const QUESTION_BASE = 830000;
const SUBJECT_BASE = 41000;
const MODULE_ID = 8;
const PROVINCE = 100000;
const CHINA_OFFSET_MS = 8 * HOUR;
const DEMO = '10001';
const NEWCOMER = '10002';

// ---- the paper ------------------------------------------------------------------------

// Tree order of the leaf categories, so that a part asks its kinds in the usual order.
const CATEGORY_ORDER = new Map([...BY_ID.keys()].map((id, index) => [id, index]));
const byCategory = (a, b) => CATEGORY_ORDER.get(a.categoryId) - CATEGORY_ORDER.get(b.categoryId);
const topOf = (question) => question.categoryAllName.split('-')[0];
const inBank = (top) => QUESTIONS.filter((q) => topOf(q) === top);
const written = (list) => list.map((q, index) => ({ ...define(QUESTION_BASE - 1000 + index, 0, q), judge: q.judge }));

// 常识判断: the two multiple-choice questions among the bank's, then the true/false ones.
function commonPart() {
  const bank = inBank('常识判断');
  const multiple = bank.filter((q) => q.funcType === '3');
  const single = bank.filter((q) => q.funcType !== '3').slice(0, 15 - multiple.length);
  return [...[...single, ...multiple].sort(byCategory), ...written(extra.common)];
}

const verbalPart = () => [...inBank('言语理解与表达'), ...written(extra.verbal)].sort(byCategory);
// Every third of the bank's, from the first.
const quantityPart = () => inBank('数量关系').filter((_, i) => i % 3 === 0).slice(0, 15);
const reasoningPart = () => [...inBank('判断推理'), ...written(extra.reasoning)].sort(byCategory);
const dataPart = () => inBank('资料分析');

const PART_NAMES = ['第一部分', '第二部分', '第三部分', '第四部分', '第五部分'];
const SECTIONS = [
  { name: '常识判断', questions: commonPart, minutes: 10 },
  { name: '言语理解与表达', questions: verbalPart, minutes: 35 },
  { name: '数量关系', questions: quantityPart, minutes: 15 },
  { name: '判断推理', questions: reasoningPart, minutes: 35 },
  { name: '资料分析', questions: dataPart, minutes: 25 },
];

// The full paper's questions in order, each with its number.
const FULL = SECTIONS.flatMap((section) => section.questions());
if (FULL.length !== 135) throw new Error(`the full mock paper has ${FULL.length} questions, not 135`);
const SECTION_SIZES = SECTIONS.map((section) => section.questions().length);

function partsOfSizes(sizes, subjectId, quiz) {
  let begin = 1;
  return sizes.map((size, index) => {
    const part = {
      id: subjectId * 10 + index + 1,
      subjectId,
      beginNo: begin,
      endNo: begin + size - 1,
      partName: PART_NAMES[index],
      categoryName: SECTIONS[index].name,
      remark: quiz ? `共${size}题` : `共${size}题，建议用时${SECTIONS[index].minutes}分钟`,
    };
    begin += size;
    return part;
  });
}

// The quiz: the first two questions of each part, by number in the full paper.
const QUIZ_NUMBERS = (() => {
  const numbers = [];
  let begin = 1;
  for (const size of SECTION_SIZES) {
    numbers.push(begin, begin + 1);
    begin += size;
  }
  return numbers;
})();

const PAPERS = {
  full: { numbers: FULL.map((_, i) => i + 1), sizes: SECTION_SIZES },
  quiz: { numbers: QUIZ_NUMBERS, sizes: SECTION_SIZES.map(() => 2) },
};

const letters = (answers) => answers.map((i) => 'ABCD'[i]).join('');

// A mock question as "onlineExam/startExam" and "question/getOne" give it:
// the stem as fragments (a shared material first), the options with their
// right marks, the user's favourite and note records when there are some.
function questionElement(number, { subjectTitle, pictureUrl, remember, note }) {
  const stored = FULL[number - 1];
  const questionId = QUESTION_BASE + number;
  const funcType = stored.judge ? 1 : Number(stored.funcType);
  let nextId = questionId * 10;
  const fragment = (content, contentType) => ({
    id: nextId++, questionId, funcType, content, path: '', contentType, isRight: 0,
  });
  const questionTitles = [];
  if (stored.material !== undefined) {
    questionTitles.push(typeof stored.material === 'string'
      ? fragment(`${stored.material}<br><br>`, 1)
      : fragment(pictureUrl(stored.material.picture), 2));
  }
  for (const text of stored.stemParts) questionTitles.push(fragment(text, 1));
  if (stored.stemPicture) questionTitles.push(fragment(pictureUrl(stored.stemPicture), 2));
  const options = stored.optionPictures
    ? stored.optionPictures.map((name) => [pictureUrl(name), 2])
    : stored.options.map((text) => [text, 1]);
  const questionAnswers = options.map(([content, contentType], index) => ({
    ...fragment(content, contentType), isRight: stored.answers.includes(index),
  }));
  const category = BY_ID.get(stored.categoryId);
  return {
    questionId,
    provinceId: PROVINCE,
    questionType: 16,
    status: 1,
    funcType,
    subjectQuestionNo: number,
    moduleId: MODULE_ID,
    doTime: 0,
    isRight: 0,
    path: '',
    questionResolve: stored.analysis,
    createDateTime: '2026-11-20 10:00:00',
    categoryAllName: stored.categoryAllName,
    categoryName: category.name,
    model: '',
    subjectTitle,
    rightAnswer: stored.judge ? ['正确', '错误'][stored.answers[0]] : letters(stored.answers),
    questionAnalysisDatas: '',
    categoriesString: stored.categoryAllName,
    categories: String(stored.categoryId),
    categoryIds: [stored.categoryId],
    showDefType: '',
    userChoice: '',
    doQuestionDetails: [],
    questionTitles,
    questionAnswers,
    questionMaterials: [],
    ...(remember && { remember }),
    ...(note && { note }),
  };
}

// The stored question (answers, options) of a full-paper number.
const storedQuestion = (number) => FULL[number - 1];

// The number (1–135) of a mock question id, or null.
function numberOfQuestion(questionId) {
  const number = Number.parseInt(String(questionId ?? ''), 10) - QUESTION_BASE;
  return Number.isInteger(number) && number >= 1 && number <= FULL.length ? number : null;
}

// The bank's picture of a mock question's picture address (its name with ".png"), or null.
function pictureOf(name) {
  const match = /^([A-Za-z0-9-]+)\.png$/.exec(String(name ?? ''));
  return match ? picture(match[1]) : null;
}

// ---- the catalogue --------------------------------------------------------------------

const AUTHORS = ['李明远', '王秀华', '陈思远', '张静怡', '刘建国', '赵晓峰', '孙丽娟', '周文博'];
const describe = (paper, scope) => (paper === 'quiz'
  ? '10道题覆盖行测五大模块，限时5分钟，适合课后随堂检测，交卷后即可查看答题情况。'
  : `本期模考严格按照${scope}行测题型与题量命题，共135题，限时120分钟，交卷后可查看成绩排名与名师解析。`);

// [id, title, price (fen), start hour, window hours, paper, signed up, handed in], newest first.
const ROWS = [
  [2027010, '2027年广东省考行测模考大赛（县级）', 1490, 170, 12, 'full', [], []],
  [2027009, '2027年山东省考行测全真模拟', 0, 146, 12, 'full', [], []],
  [2027008, '2027年浙江省考行测冲刺卷', 990, 122, 12, 'full', [DEMO], []],
  [2027007, '2027年江苏省考行测全真模拟卷（A类）', 1990, 98, 12, 'full', [], []],
  [2027006, '2027国考行测全真模考（第三期）', 0, 26, 12, 'full', [DEMO], []],
  [2027005, '随堂小测·行测五大模块速练（5分钟）', 0, -1, 12, 'quiz', [DEMO, NEWCOMER], []],
  [2027004, '2027国考行测全真模考（第二期）', 0, -2, 12, 'full', [DEMO, NEWCOMER], []],
  [2027003, '2027省考联考行测冲刺模考', 1990, -3, 12, 'full', [], []],
  [2027002, '2027国考行测万人模考', 990, -50, 12, 'full', [DEMO], []],
  [2027001, '2027国考行测全真模考（第一期）', 0, -74, 12, 'full', [DEMO], [DEMO]],
  [2026014, '2026年下半年事业单位职测模考', 990, -170, 12, 'full', [], []],
  [2026013, '2026年国考行测考前冲刺卷（地市级）', 0, -242, 12, 'full', [DEMO], [DEMO]],
  [2026012, '2026年国考行测考前冲刺卷（副省级）', 0, -266, 12, 'full', [], []],
  [2026011, '2026年四川省考行测全真模拟', 990, -338, 12, 'full', [], []],
  [2026010, '2026年河南省考行测模考大赛', 0, -410, 12, 'full', [], []],
  [2026009, '2026年湖北省考行测冲刺卷', 1290, -482, 12, 'full', [], []],
  [2026008, '2026年北京市考行测全真模拟（区级）', 0, -554, 12, 'full', [], []],
  [2026007, '2026年上海市考行测模考（A类）', 990, -626, 12, 'full', [], []],
  [2026006, '2026年福建省考行测全真模拟', 0, -698, 12, 'full', [], []],
  [2026005, '2026年安徽省考行测冲刺模考', 990, -770, 12, 'full', [], []],
  [2026004, '2026年深圳市考行测全真模拟', 0, -842, 12, 'full', [], []],
  [2026003, '2026年国考行测万人模考（第四期）', 0, -914, 12, 'full', [DEMO], []],
  [2026002, '2026年国考行测万人模考（第三期）', 0, -986, 12, 'full', [], []],
  [2026001, '2026年国考行测万人模考（第二期）', 0, -1058, 12, 'full', [], []],
];

const MOCKS = ROWS.map(([id, title, price, startHour, lengthHours, paper, signedUp, handedIn], index) => ({
  id,
  questionSubjectId: SUBJECT_BASE + ROWS.length - index,
  title,
  author: AUTHORS[index % AUTHORS.length],
  description: describe(paper, title.includes('国考') ? '国考' : '省考'),
  price,
  startHour,
  lengthHours,
  doTime: paper === 'quiz' ? 300 : 7200,
  paper,
  buyerCount: 200 + ((id * 7919) % 4800),
  signedUp,
  handedIn,
}));

const BY_SUBJECT = new Map(MOCKS.map((mock) => [mock.questionSubjectId, mock]));

// The mock of a subject id (number or text), or null.
function mockOf(subjectId) {
  return BY_SUBJECT.get(Number.parseInt(String(subjectId ?? ''), 10)) ?? null;
}

const pad = (n) => String(n).padStart(2, '0');
function chinaParts(ms) {
  const d = new Date(ms + CHINA_OFFSET_MS);
  return { day: `${d.getUTCMonth() + 1}月${d.getUTCDate()}日`, time: `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}` };
}

// Where the mock stands at `now`: its window and state.
function windowOf(mock, now) {
  const startTime = Math.floor(now / HOUR) * HOUR + mock.startHour * HOUR;
  const endTime = startTime + mock.lengthHours * HOUR;
  const startStatus = now < startTime ? 0 : now <= endTime ? 1 : 2;
  const start = chinaParts(startTime);
  const end = chinaParts(endTime);
  const examTime = start.day === end.day
    ? `${start.day} ${start.time}-${end.time}`
    : `${start.day} ${start.time}至${end.day} ${end.time}`;
  return { startTime, endTime, startStatus, examTime };
}

// The online-mock record of the list and of "onlineExam/info", for a user
// who signed up (buyerStatus) and handed in (doExamStatus) or not.
function recordOf(mock, now, { signedUp, handedIn }) {
  const { startTime, endTime, startStatus, examTime } = windowOf(mock, now);
  return {
    id: mock.id,
    questionSubjectId: mock.questionSubjectId,
    price: mock.price,
    startTime,
    endTime,
    buyerCount: mock.buyerCount + (signedUp ? 1 : 0),
    userId: 0,
    status: 1,
    updateTime: startTime - 24 * HOUR,
    createTime: startTime - 30 * 24 * HOUR,
    description: mock.description,
    subjectTitle: mock.title,
    startStatus,
    doExamStatus: handedIn ? 1 : 0,
    buyerStatus: signedUp ? 1 : 0,
    examTime,
    shareUrl: `https://www.example.cn/mock/${mock.id}`,
    author: mock.author,
    leftHourToExam: startStatus === 0 ? Math.ceil((startTime - now) / 60000) : 0,
    doTime: mock.doTime,
  };
}

function paperOf(mock) {
  return PAPERS[mock.paper];
}

function partsOf(mock) {
  const paper = paperOf(mock);
  return partsOfSizes(paper.sizes, mock.questionSubjectId, mock.paper === 'quiz');
}

// Sign-up goods for the orders (itemType 3), prices in yuan.
const goods = () => MOCKS.map((mock) => ({ itemId: mock.id, itemType: 3, name: mock.title, price: mock.price / 100 }));

module.exports = {
  MOCKS, MODULE_ID, QUESTION_BASE,
  mockOf, recordOf, windowOf, paperOf, partsOf, questionElement, numberOfQuestion, storedQuestion, pictureOf, goods,
};
