'use strict';
// The review centre's notes list ("note/listNote" {"page", "size"}): the
// signed-in user's notes on questions ("typ" "0") and exam-point lessons
// ("typ" "1"), newest first, a page at a time, with "createTime" in
// milliseconds. The notes are those the study records keep (written with
// "note/operateNote", deleted there by {"typ", "id"}); the demo account
// starts with the 23 below, seeded with its other records.
const bank = require('../bank');
const studyrecords = require('./studyrecords');

const NOT_LOGGED_IN = { respCode: '1', respDesc: '你还未登录' };
const BAD_PARAMS = { respCode: '2002', respDesc: '参数错误' };
const MAX_PAGE_SIZE = 50;

// Newest first: a question note names its category (its last question
// carries the note, away from the first questions the practice runs show);
// a lesson note names its lesson.
const DEMO_NOTES = [
  { category: 1021, note: '注意“但是”后的转折' },
  { category: 2011, note: '工程问题先设总量为最小公倍数' },
  { lesson: 10121, note: '成语辨析：先看褒贬，再看轻重' },
  { category: 1011, note: '“缓解”配问题，“缓和”配局势' },
  { category: 1012, note: '成语先排除望文生义的选项' },
  { category: 1022, note: '意图判断要比主旨多推一步' },
  { category: 103, note: '排序题先定首句，再找捆绑' },
  { lesson: 20111, note: '工程问题可设总量、效率或时间' },
  { category: 2012, note: '相遇时间=路程和÷速度和' },
  { category: 2013, note: '利润率按成本算，不按售价' },
  { category: 2014, note: '有序用排列，无序用组合' },
  { category: 202, note: '数字推理先作差，再作商' },
  { lesson: 30421, note: '加强题：搭桥、补前提最强' },
  { category: 3011, note: '平移先数步数，再看方向' },
  { category: 3012, note: '曲线直线分开数，一笔画看奇点' },
  { category: 302, note: '定义判断逐条对照关键词' },
  { category: 303, note: '类比推理先造句再比关系' },
  { category: 3041, note: '“除非”等于“否则”' },
  { lesson: 10111, note: '实词辨析：语境、搭配、色彩' },
  { category: 3042, note: '削弱论点优先于削弱论据' },
  { category: 4011, note: '增长率=增长量÷基期量' },
  { lesson: 20112, note: '合作问题先求效率和' },
  { category: 5022, note: '不满八周岁为无民事行为能力' },
];

// The newest demo note is from this day (seconds since 1970), the others a day apart.
const DEMO_NEWEST = Date.UTC(2026, 10, 28, 2, 30) / 1000;
const DAY = 24 * 60 * 60;

// The demo account's notes as the study records keep them, keyed as there.
function demoNotes(nextId) {
  const notes = {};
  DEMO_NOTES.forEach((entry, index) => {
    const createTime = String(DEMO_NEWEST - index * DAY);
    const common = { id: String(nextId()), createTime, doTime: '', note: entry.note, userId: '10001', isRight: '', userChoice: '' };
    if (entry.lesson) {
      notes[`lesson:${entry.lesson}`] = { ...common, typ: '1', questionId: '', resolveId: String(entry.lesson), moduleId: '5' };
    } else {
      const questionId = bank.questionsIn([entry.category]).at(-1).questionId;
      notes[questionId] = { ...common, typ: '0', questionId, resolveId: '', moduleId: '1' };
    }
  });
  return notes;
}

// A positive whole number sent as a JSON number or a digit text.
function count(value) {
  const number = typeof value === 'number' ? value : /^[0-9]+$/.test(String(value ?? '')) ? Number(value) : NaN;
  return Number.isInteger(number) && number > 0 ? number : null;
}

function listNotes(ctx) {
  const session = ctx.session();
  if (!session) return { body: NOT_LOGGED_IN };
  const page = count(ctx.params?.page);
  const size = count(ctx.params?.size);
  if (page === null || size === null || size > MAX_PAGE_SIZE) return { body: BAD_PARAMS };
  const newestFirst = Object.values(studyrecords.userRecordsOf(ctx).notes)
    .map((note) => ({ ...note, createTime: Number(note.createTime) * 1000 }))
    .sort((a, b) => b.createTime - a.createTime || Number(b.id) - Number(a.id));
  const data = newestFirst.slice((page - 1) * size, page * size);
  return { body: { respCode: '000', respDesc: '查询成功', data } };
}

module.exports = {
  paths: ['note/listNote'],
  handle: listNotes,
  demoNotes,
};
