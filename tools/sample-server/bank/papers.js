'use strict';
// The paper catalogue: real papers (questionType 11) and mock papers (12),
// newest first, each put together from the bank's questions section by
// section in the order of the written test (常识判断, 言语理解与表达,
// 数量关系, 判断推理, 资料分析). Everything is derived from the paper's
// place in the catalogue, so every start of the server serves the same papers.
//
// A paper is
//   { subjectId, title, questionType, provinceId, doTime (seconds),
//     questions (bank records in paper order), parts }
// with parts [{ beginNo, endNo, partName, categoryName }] numbering the
// paper's questions from 1.
const { QUESTIONS, element } = require('./index');
const { BY_ID, leavesBelow } = require('./categories');

const REAL = 11;
const MOCK = 12;

// Sections in the order a paper asks them.
const SECTION_ORDER = [50, 10, 20, 30, 40];
// 资料分析 questions come five to a material: a paper takes whole materials.
const GROUPED = { 40: 5 };
const PART_NAMES = ['第一部分', '第二部分', '第三部分', '第四部分', '第五部分'];

// Questions per section (in SECTION_ORDER) and the time allowed.
const LAYOUTS = {
  full: { counts: [20, 20, 30, 30, 20], doTime: 7200 },       // 120 questions
  national: { counts: [20, 20, 15, 25, 20], doTime: 7200 },   // 100
  province: { counts: [15, 20, 15, 20, 15], doTime: 7200 },   // 85
  short: { counts: [10, 15, 10, 15, 10], doTime: 5400 },      // 60
  quick: { counts: [4, 4, 4, 4, 4], doTime: 1800 },           // 20
  career: { counts: [10, 10, 5, 10, 5], doTime: 3600 },       // 40
};

const NATIONAL = '100000';
const PROVINCES = {
  北京市: '110000', 上海市: '310000', 江苏省: '320000', 浙江省: '330000', 安徽省: '340000',
  福建省: '350000', 山东省: '370000', 河南省: '410000', 湖北省: '420000', 广东省: '440000',
  深圳市: '440300', 四川省: '510000',
};

const exam = (year, where, level) => `${year}年${where}公务员录用考试《行测》真题${level ? `（${level}）` : ''}`;

// [title, province, layout]
const REAL_PAPERS = [
  [exam(2025, '国家', '副省级'), NATIONAL, 'full'],
  [exam(2025, '国家', '地市级'), NATIONAL, 'national'],
  [exam(2024, '国家', '副省级'), NATIONAL, 'full'],
  [exam(2024, '国家', '地市级'), NATIONAL, 'national'],
  [exam(2024, '江苏省', 'A类'), PROVINCES.江苏省, 'province'],
  [exam(2024, '江苏省', 'B类'), PROVINCES.江苏省, 'province'],
  [exam(2024, '浙江省', 'A卷'), PROVINCES.浙江省, 'province'],
  [exam(2024, '广东省', '县级'), PROVINCES.广东省, 'province'],
  [exam(2024, '山东省'), PROVINCES.山东省, 'province'],
  [exam(2024, '四川省', '上半年'), PROVINCES.四川省, 'short'],
  [exam(2024, '河南省'), PROVINCES.河南省, 'province'],
  [exam(2024, '湖北省'), PROVINCES.湖北省, 'province'],
  [exam(2023, '国家', '副省级'), NATIONAL, 'full'],
  [exam(2023, '国家', '地市级'), NATIONAL, 'national'],
  [exam(2023, '北京市', '区级'), PROVINCES.北京市, 'short'],
  [exam(2023, '上海市', 'A类'), PROVINCES.上海市, 'province'],
  [exam(2023, '江苏省', 'A类'), PROVINCES.江苏省, 'province'],
  [exam(2023, '浙江省', 'A卷'), PROVINCES.浙江省, 'province'],
  [exam(2023, '广东省', '省级'), PROVINCES.广东省, 'province'],
  [exam(2023, '山东省'), PROVINCES.山东省, 'province'],
  [exam(2023, '四川省', '下半年'), PROVINCES.四川省, 'short'],
  [exam(2023, '福建省'), PROVINCES.福建省, 'short'],
  [exam(2022, '国家', '副省级'), NATIONAL, 'full'],
  [exam(2022, '深圳市'), PROVINCES.深圳市, 'short'],
  [exam(2022, '安徽省'), PROVINCES.安徽省, 'province'],
];

const ORDINALS = ['一', '二', '三', '四', '五'];
const series = (count, title) => ORDINALS.slice(0, count).map((n) => title(n));

const MOCK_PAPERS = [
  ...series(5, (n) => [`2026年国考《行测》全真模拟卷（${n}）`, NATIONAL, 'national']),
  ...series(5, (n) => [`2026年省考联考《行测》冲刺模拟卷（${n}）`, NATIONAL, 'province']),
  ...['A类', 'B类', 'C类'].map((kind) => [`2026年江苏省考《行测》预测卷（${kind}）`, PROVINCES.江苏省, 'province']),
  ...['A卷', 'B卷'].map((kind) => [`2026年浙江省考《行测》押题卷（${kind}）`, PROVINCES.浙江省, 'province']),
  ...['县级', '乡镇'].map((kind) => [`2026年广东省考《行测》模拟卷（${kind}）`, PROVINCES.广东省, 'short']),
  ...series(4, (n) => [`《行测》30分钟速练卷（${n}）`, NATIONAL, 'quick']),
  ...series(2, (n) => [`2026年事业单位《职业能力倾向测验》模拟卷（${n}）`, NATIONAL, 'career']),
  ['2026年选调生《行测》模拟卷', NATIONAL, 'short'],
  ['2026年军队文职《行测》模拟卷', NATIONAL, 'career'],
];

const sectionQuestions = new Map(SECTION_ORDER.map((id) => {
  const leaves = new Set(leavesBelow(id));
  return [id, QUESTIONS.filter((q) => leaves.has(q.categoryId))];
}));

// `count` questions of a section, starting at a place that moves with the
// paper (whole materials for the grouped sections), wrapping round, each once.
function draw(sectionId, count, seed) {
  const pool = sectionQuestions.get(sectionId);
  const group = GROUPED[sectionId] ?? 1;
  const groups = Math.floor(pool.length / group);
  const start = ((seed * 7) % groups) * group;
  return Array.from({ length: Math.min(count, pool.length) }, (_, i) => pool[(start + i) % pool.length]);
}

function makePaper([title, provinceId, layoutName], index, questionType, firstId) {
  const layout = LAYOUTS[layoutName];
  const questions = [];
  const parts = [];
  SECTION_ORDER.forEach((sectionId, s) => {
    const drawn = draw(sectionId, layout.counts[s], index + questionType);
    if (drawn.length === 0) return;
    parts.push({
      beginNo: questions.length + 1,
      endNo: questions.length + drawn.length,
      partName: PART_NAMES[parts.length],
      categoryName: BY_ID.get(sectionId).name,
    });
    questions.push(...drawn);
  });
  return { subjectId: String(firstId + index), title, questionType, provinceId, doTime: layout.doTime, questions, parts };
}

const PAPERS = [
  ...REAL_PAPERS.map((row, i) => makePaper(row, i, REAL, 31001)),
  ...MOCK_PAPERS.map((row, i) => makePaper(row, i, MOCK, 32001)),
];
const BY_SUBJECT = new Map(PAPERS.map((p) => [p.subjectId, p]));

// The papers of one kind (11 or 12), newest first.
function papersOf(questionType) {
  return PAPERS.filter((p) => p.questionType === Number(questionType));
}

// The paper of a subject id (text or number), or undefined.
function paperOf(subjectId) {
  return BY_SUBJECT.get(String(subjectId ?? ''));
}

// The reply elements of a paper's questions: numbered within the paper and
// titled with it. `pictureUrl(name)` gives a picture's address.
function elementsOf(paper, pictureUrl) {
  return paper.questions.map((q, i) => ({
    ...element(q, pictureUrl),
    subjectQuestionNo: String(i + 1),
    subjectTitle: paper.title,
  }));
}

module.exports = { REAL, MOCK, PAPERS, papersOf, paperOf, elementsOf };
