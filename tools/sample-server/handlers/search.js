'use strict';
// The question search, POST /qx-search/search/query: a service of its own
// on the host's root, outside the API's prefix. The parameters come as the
// client's "data" JSON: page (from 1), size, word, type. The word is split
// at blanks and a question is a hit when its stem or its text material holds
// every piece, so a word of blanks finds nothing. Hits come in bank order:
// id, funcType by the question's kind ("1" 判断题, "2" 单选题, "3" 多选题),
// categoryAllName, source and title as HTML (the pieces of the word marked
// in the title), and the options as answers. The request's headers are
// recorded like every request's (GET /_control/requests?path=/qx-search/search/query).
const bank = require('../bank');

const PATH = '/qx-search/search/query';
const PAGE_SIZE_DEFAULT = 20;
const PAGE_SIZE_MAX = 50;
const MARK = '#E8483B';
const SOURCE = '行测题库';
// How much of a material is shown around the piece found in it: its
// sentence, at most so many characters either side of the piece.
const AROUND = 40;
const STOPS = ['。', '；'];

function positiveInt(value, fallback) {
  const number = Number.parseInt(value, 10);
  return Number.isInteger(number) && number > 0 ? number : fallback;
}

function piecesOf(word) {
  return typeof word === 'string' ? word.split(/\s+/).filter((piece) => piece !== '') : [];
}

const stemOf = (question) => question.stemParts.join('<br>');
const materialOf = (question) => (typeof question.material === 'string' ? question.material : '');

// Marks the pieces in the text between tags, never inside one (a piece "br").
function marked(html, pieces) {
  return html
    .split(/(<[^>]*>)/)
    .map((part) => {
      if (part.startsWith('<')) return part;
      return pieces.reduce((text, piece) => text.split(piece).join(`\u0000${piece}\u0001`), part);
    })
    .join('')
    .replaceAll('\u0000', `<font color="${MARK}">`)
    .replaceAll('\u0001', '</font>');
}

// The stem, led by the part of the material around a piece the stem lacks.
function titleOf(question, pieces) {
  const stem = stemOf(question);
  const material = materialOf(question);
  const missing = pieces.find((piece) => !stem.includes(piece) && material.includes(piece));
  if (missing === undefined) return marked(stem, pieces);
  const at = material.indexOf(missing);
  const sentence = Math.max(...STOPS.map((mark) => material.lastIndexOf(mark, at - 1))) + 1;
  const start = Math.max(sentence, at - AROUND);
  const after = at + missing.length;
  const stops = STOPS.map((mark) => material.indexOf(mark, after)).filter((i) => i >= 0);
  const end = Math.min(material.length, after + AROUND, stops.length ? Math.min(...stops) + 1 : material.length);
  const excerpt = `${start > 0 ? '…' : ''}${material.slice(start, end)}${end < material.length ? '…' : ''}`;
  return `【材料】${marked(excerpt, pieces)}<br>${marked(stem, pieces)}`;
}

function hit(question, pieces) {
  const text = `${stemOf(question)}\n${materialOf(question)}`;
  return pieces.length > 0 && pieces.every((piece) => text.includes(piece));
}

function item(question, pieces) {
  return {
    id: question.questionId,
    funcType: question.funcType,
    categoryAllName: question.categoryAllName,
    source: `<font color="#8A8A8A">${SOURCE} · ${question.categoryAllName}</font>`,
    title: titleOf(question, pieces),
    answers: question.options ?? (question.optionPictures ?? []).map((name) => `[图片]${name}`),
  };
}

function query(ctx) {
  const params = ctx.params ?? {};
  const size = Math.min(PAGE_SIZE_MAX, positiveInt(params.size, PAGE_SIZE_DEFAULT));
  const start = (positiveInt(params.page, 1) - 1) * size;
  const pieces = piecesOf(params.word);
  const hits = bank.SEARCHABLE.filter((question) => hit(question, pieces));
  return {
    body: {
      respCode: '000',
      respDesc: '成功',
      data: { count: hits.length, list: hits.slice(start, start + size).map((q) => item(q, pieces)) },
    },
  };
}

module.exports = {
  paths: [PATH],
  handle(ctx) {
    if (ctx.path === PATH) return query(ctx);
    return undefined;
  },
};
