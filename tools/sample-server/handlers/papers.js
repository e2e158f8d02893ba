'use strict';
// The paper lists: real papers ("questionType" 11) and mock papers (12) of
// the catalogue (bank/papers.js), page by page, with the signed-in user's
// best score and rank on each paper.
//
// Scores come from hand-ins: the handler of the paper hand-in calls
// recordPaperScore(ctx, subjectId, score), which keeps each user's best
// score per paper in this handler's state and answers the standing the
// hand-in reply reports. The ranking counts a steady crowd of other
// candidates per paper (their scores spread over 0 to 100) plus the users
// of this server who handed the paper in.
const papers = require('../bank/papers');

const BAD_PARAMS = { respCode: '2002', respDesc: '参数错误' };
const PAGE_SIZE = 10;
const FULL_MARKS = 100;

const text = (value) => (value === undefined || value === null ? '' : String(value));
const ok = (data) => ({ body: { respCode: '000', respDesc: '操作成功', data } });

function positiveInt(value, fallback) {
  const number = Number.parseInt(text(value), 10);
  return Number.isInteger(number) && number > 0 ? number : fallback;
}

// The other candidates who took a paper: a steady number per paper.
const crowdOf = (paper) => (paper.questionType === papers.REAL ? 1500 : 300) + ((Number(paper.subjectId) * 131) % 2500);

// How many of the crowd scored above `score`: fewer the closer it is to full marks.
function crowdAbove(paper, score) {
  const share = Math.max(0, Math.min(1, (FULL_MARKS - score) / FULL_MARKS));
  return Math.round(crowdOf(paper) * share * share);
}

// Best scores the demo account brings from earlier sittings, so that its
// lists show a history (the first paper of each kind is left unsat).
const DEMO = '10001';
const SEEDED_BEST = {
  31002: { [DEMO]: 71 }, 31004: { [DEMO]: 76 }, 31005: { [DEMO]: 64 }, 31013: { [DEMO]: 58 },
  32002: { [DEMO]: 82 }, 32004: { [DEMO]: 69 }, 32011: { [DEMO]: 74 },
};

// The best scores of a paper: the seeded ones, then this server's hand-ins.
const bestsOf = (state, paper) => ({ ...SEEDED_BEST[paper.subjectId], ...state.best[paper.subjectId] });

// { score, rank, doUsersCount } of a user on a paper; rank 0 and score 0
// when the user has handed nothing in.
function standingOf(state, paper, uid) {
  const bests = bestsOf(state, paper);
  const others = Object.entries(bests).filter(([who]) => who !== uid).map(([, s]) => s);
  const mine = uid === null ? undefined : bests[uid];
  const doUsersCount = crowdOf(paper) + Object.keys(bests).length;
  if (mine === undefined) return { score: 0, rank: 0, doUsersCount };
  const rank = 1 + crowdAbove(paper, mine) + others.filter((s) => s > mine).length;
  return { score: mine, rank, doUsersCount };
}

function row(state, paper, uid) {
  const { score, rank, doUsersCount } = standingOf(state, paper, uid);
  return {
    categoryId: '1',
    doUsersCount: text(doUsersCount),
    provinceId: paper.provinceId,
    questionCount: text(paper.questions.length),
    questionSubjectId: paper.subjectId,
    questionSubjectTitle: paper.title,
    questionType: text(paper.questionType),
    rank: text(rank),
    score: text(score),
    doTime: text(paper.doTime),
  };
}

function paperList(ctx) {
  const params = ctx.params ?? {};
  const type = Number.parseInt(text(params.questionType), 10);
  if (type !== papers.REAL && type !== papers.MOCK) return { body: BAD_PARAMS };
  const size = positiveInt(params.size, PAGE_SIZE);
  const start = (positiveInt(params.page, 1) - 1) * size;
  const uid = ctx.session()?.uid ?? null;
  return ok(papers.papersOf(type).slice(start, start + size).map((paper) => row(ctx.state, paper, uid)));
}

// Records a hand-in's score for the request's user (best score kept) and
// gives the user's standing on the paper, or null without a session or for
// an unknown paper. For the hand-in handler.
function recordPaperScore(ctx, subjectId, score) {
  const uid = ctx.session()?.uid;
  const paper = papers.paperOf(subjectId);
  const value = Number(score);
  if (!uid || !paper || !Number.isFinite(value)) return null;
  const state = ctx.server.state.handlers.papers;
  state.best[paper.subjectId] ??= {};
  const bests = state.best[paper.subjectId];
  bests[uid] = Math.max(bests[uid] ?? SEEDED_BEST[paper.subjectId]?.[uid] ?? value, value);
  return standingOf(state, paper, uid);
}

module.exports = {
  paths: ['subject/list'],
  initialState: () => ({ best: {} }),
  handle: paperList,
  recordPaperScore,
};
