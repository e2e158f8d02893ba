'use strict';
// The score reports of the online mocks: a hand-in graded against its paper
// with the client's own rule (bank/grading.js), and the report a candidate
// reads ("examScore"): the score out of 100, a rank among the thousands who
// sat the mock, time and speed, the setter, and part by part the numbers
// answered right.
//
// When a score is published: the 5-minute quiz at once; the 第二期 full mock
// holds "12月20日 18:00" until the control interface publishes it; every
// other mock when its window closes (on the server's clock).
const grading = require('./grading');
const { BY_ID, CATEGORIES } = require('./categories');
const mocks = require('./online-mocks');

const CHINA_OFFSET_MS = 8 * 3600 * 1000;
// Mocks whose publication waits for the control interface, with the time they announce.
const HELD = new Map([[2027004, { month: 12, day: 20, hour: 18 }]]);
const AUTHOR_REMARKS = [
  '公考行测资深讲师，十年命题研究经验',
  '言语理解与判断推理主讲，擅长逻辑判断',
  '数量关系与资料分析主讲，讲究速算技巧',
  '常识判断主讲，长于时政与法律常识',
];

const text = (value) => (value === undefined || value === null ? '' : String(value));
const wholeSeconds = (value) => {
  const number = Math.floor(Number(text(value)));
  return Number.isFinite(number) && number > 0 ? number : 0;
};

// ---- grading -----------------------------------------------------------------------------

// The hand-in's details graded against the mock's paper: for every paper
// number (from 1) answered, whether it is right. A detail is placed by its
// questionId; one naming no question of this paper, or a choice that is no
// choice of its question, counts as not answered. A later detail of the same
// question replaces an earlier one.
function grade(mock, details) {
  const numbers = mocks.paperOf(mock).numbers;
  const answered = new Map();
  for (const detail of Array.isArray(details) ? details : []) {
    const full = mocks.numberOfQuestion(detail?.questionId);
    const position = full === null ? -1 : numbers.indexOf(full);
    if (position < 0) continue;
    const question = mocks.storedQuestion(full);
    const positions = grading.positionsOf(question, detail.userChoice);
    if (positions === null || positions.length === 0) {
      answered.delete(position + 1);
      continue;
    }
    answered.set(position + 1, grading.isRight(question, positions));
  }
  const done = [...answered.keys()].sort((a, b) => a - b);
  return { count: numbers.length, doneNos: done, rightNos: done.filter((n) => answered.get(n)) };
}

// ---- publication -------------------------------------------------------------------------

// The held time as ms since 1970 in the year of `now` (China time).
function heldMs(held, now) {
  const year = new Date(now + CHINA_OFFSET_MS).getUTCFullYear();
  return Date.UTC(year, held.month - 1, held.day, held.hour) - CHINA_OFFSET_MS;
}

function chinaText(ms) {
  const d = new Date(ms + CHINA_OFFSET_MS);
  const pad = (n) => String(n).padStart(2, '0');
  return `${d.getUTCMonth() + 1}月${d.getUTCDate()}日 ${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}`;
}

// { published, publishTime (the server's words, "" once published), leftTime (s) }.
function publicationOf(mock, now, publishedByControl) {
  if (mock.paper === 'quiz' || publishedByControl) return { published: true, publishTime: '', leftTime: 0 };
  const held = HELD.get(mock.id);
  const at = held ? heldMs(held, now) : mocks.windowOf(mock, now).endTime;
  if (!held && now > at) return { published: true, publishTime: '', leftTime: 0 };
  return { published: false, publishTime: chinaText(at), leftTime: Math.max(0, Math.ceil((at - now) / 1000)) };
}

// ---- the report --------------------------------------------------------------------------

// How many sat the mock: some thousands, fixed per mock.
const candidatesOf = (mock) => 2000 + ((mock.id * 7919) % 6000);

// The rank of a score among `total` candidates, scores spread around 58.
function rankOf(score, total) {
  const beaten = 1 / (1 + Math.exp(-(score - 58) / 9));
  return Math.min(total, Math.max(1, Math.round(total * (1 - beaten)) + 1));
}

function authorOf(mock) {
  const index = mocks.MOCKS.indexOf(mock);
  return {
    userId: 60001 + (index % 8),
    nickname: mock.author,
    iconname: '',
    telphone: '',
    remark: AUTHOR_REMARKS[index % AUTHOR_REMARKS.length],
    sex: index % 2 === 0 ? '1' : '2',
  };
}

const TOP_IDS = new Map(CATEGORIES.filter((c) => c.pid === 1).map((c) => [c.name, c.id]));

// Per part: its numbers, answered and right counts.
function partResults(mock, graded) {
  const done = new Set(graded.doneNos);
  return mocks.partsOf(mock).map((part) => {
    const inPart = (n) => n >= part.beginNo && n <= part.endNo;
    return {
      part,
      doRightNos: graded.rightNos.filter(inPart),
      doCount: [...done].filter(inPart).length,
      questionCount: part.endNo - part.beginNo + 1,
    };
  });
}

function adviseOf(results) {
  const rate = (r) => r.doRightNos.length / r.questionCount;
  const weakest = [...results].sort((a, b) => rate(a) - rate(b))[0];
  const strongest = [...results].sort((a, b) => rate(b) - rate(a))[0];
  return `${strongest.part.categoryName}发挥稳定，${weakest.part.categoryName}正确率偏低，`
    + '建议先看该部分的错题解析，再配合每天30分钟的限时专项训练。';
}

// The "examScore" of a kept hand-in { id, subjectId, receivedAt, doQuestion, grade }.
function reportOf(mock, handIn, now, publishedByControl) {
  const { published, publishTime, leftTime } = publicationOf(mock, now, publishedByControl);
  const doTime = Math.min(wholeSeconds(handIn.doQuestion?.doTime), mock.doTime);
  const report = {
    questionSubjectId: mock.questionSubjectId,
    doQuestionId: handIn.id,
    subjectTitle: mock.title,
    submitTime: handIn.receivedAt,
    doTime,
    isExamScorePublish: published ? 1 : 0,
    examScorePublishTime: publishTime,
    leftTime,
    shareUrl: `https://www.example.cn/mock/${mock.id}/report/${handIn.id}`,
    author: authorOf(mock),
  };
  if (!published) return report;
  const { grade: graded } = handIn;
  const score = Math.round((100 * graded.rightNos.length) / graded.count);
  const doTotal = candidatesOf(mock);
  const rank = rankOf(score, doTotal);
  const results = partResults(mock, graded);
  return {
    ...report,
    score,
    rank,
    doTotal,
    doSpeed: graded.doneNos.length === 0 ? 0 : Math.round(doTime / graded.doneNos.length),
    tip: `已击败${((100 * (doTotal - rank)) / doTotal).toFixed(1)}%的考生`,
    advise: adviseOf(results),
    categoryList: results.map((r) => {
      const id = TOP_IDS.get(r.part.categoryName);
      const partScore = Math.round((100 * r.doRightNos.length) / r.questionCount);
      return {
        id,
        pid: BY_ID.get(id).pid,
        name: r.part.categoryName,
        questionCount: r.questionCount,
        userDoCount: r.doCount,
        userDoRightCount: r.doRightNos.length,
        rank: rankOf(partScore, doTotal),
        doUsersCount: doTotal,
      };
    }),
    subjectPartList: results.map((r) => ({ ...r.part, doRightNos: r.doRightNos })),
  };
}

// A seeded hand-in (the mocks a user is seeded as having sat): about two
// thirds right, a few left blank, fixed per user and mock.
function seededHandIn(mock, uid, now) {
  const numbers = mocks.paperOf(mock).numbers;
  const seed = (n) => ((n * 2654435761 + mock.id * 40503 + Number(uid) * 97) >>> 0) % 100;
  const details = [];
  numbers.forEach((full, index) => {
    const roll = seed(index + 1);
    if (roll >= 94) return;
    const question = mocks.storedQuestion(full);
    const right = question.answers;
    const count = question.optionPictures ? question.optionPictures.length : question.options.length;
    const wrong = [(right[0] + 1) % count];
    details.push({ index, questionId: mocks.QUESTION_BASE + full, userChoice: (roll < 68 ? right : wrong).join('|') });
  });
  const { endTime } = mocks.windowOf(mock, now);
  const id = 500000 + (mock.questionSubjectId - 41000) * 100 + (Number(uid) % 100);
  return {
    id,
    uid: String(uid),
    subjectId: mock.questionSubjectId,
    receivedAt: endTime - 3600 * 1000,
    doQuestion: { doTime: mock.doTime - 431, subjectId: mock.questionSubjectId },
    doQuestionDetails: details,
    grade: grade(mock, details),
  };
}

module.exports = { grade, publicationOf, reportOf, seededHandIn, rankOf };
