'use strict';
// The frequently asked questions, page by page: "page" counts from 1, "size"
// entries a page (20 when missing or not a positive number). A page past the
// end is an empty list, as the product's server answers it. The questions
// and their HTML answers are in data/questions.json.
const QUESTIONS = require('../data/questions.json');

const DEFAULT_SIZE = 20;

function positive(value, fallback) {
  const number = Number.parseInt(value, 10);
  return Number.isInteger(number) && number > 0 ? number : fallback;
}

function commonQuestion(ctx) {
  const params = ctx.params ?? {};
  const page = positive(params.page, 1);
  const size = positive(params.size, DEFAULT_SIZE);
  const start = (page - 1) * size;
  return {
    body: {
      respCode: '000',
      respDesc: '操作成功',
      data: { commonQuestionList: QUESTIONS.slice(start, start + size) },
    },
  };
}

module.exports = {
  paths: ['index/commonQuestion'],
  handle: commonQuestion,
};
