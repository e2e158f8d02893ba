'use strict';
// One bank question, written compactly and turned into the reply element the
// question pages read. A question is
//   { category, stem, options, answer, analysis }
// with optional
//   material   a shared passage (text) or { picture: name }, one part before the stem
//   stemParts  several stem texts instead of one
//   stemPicture, optionPictures   picture names (served by bank/picture/<name>)
//   answer     an option index, or a list of them for a multiple-choice question
//   judge      a true/false question (options 正确 and 错误): its kind is "1"
//   analysisPicture  { lead, name }: the analysis opens with the lead text and
//              the picture, as the product's server writes one: "path" is the
//              pictures' address prefix and `questionResolve` names the file
//              between "￥￥" marks ("lead￥￥name.png￥￥analysis")
const { BY_ID } = require('./categories');

const SUBJECT_TITLE = 'QuorexDurel行测题库·专项练习';

const TEXT = '1';
const PICTURE = '2';

function part(id, functionType, content, contentType = TEXT, extra = {}) {
  return { id, functionType: String(functionType), contentType, content, ...extra };
}

// The stored form: everything but the picture addresses, which depend on the host asked.
function define(questionId, number, q) {
  const answers = Array.isArray(q.answer) ? q.answer : [q.answer];
  const category = BY_ID.get(q.category);
  if (!category?.leaf) throw new Error(`question ${questionId}: ${q.category} is no leaf category`);
  const count = q.optionPictures ? q.optionPictures.length : q.options.length;
  if (answers.some((a) => !Number.isInteger(a) || a < 0 || a >= count)) {
    throw new Error(`question ${questionId}: answer out of range`);
  }
  return {
    questionId: String(questionId),
    categoryId: q.category,
    categoryAllName: category.path.join('-'),
    funcType: q.judge ? '1' : answers.length > 1 ? '3' : '2',
    subjectQuestionNo: number,
    material: q.material,
    stemParts: q.stemParts ?? (q.stem !== undefined ? [q.stem] : []),
    stemPicture: q.stemPicture,
    options: q.options,
    optionPictures: q.optionPictures,
    answers,
    analysis: q.analysis,
    analysisPicture: q.analysisPicture,
  };
}

// The reply element; `pictureUrl(name)` gives a picture's address.
function element(stored, pictureUrl) {
  const parts = [];
  let next = Number(stored.questionId) * 10;
  const add = (functionType, content, contentType, extra) => parts.push(part(next++, functionType, content, contentType, extra));
  if (stored.material !== undefined) {
    if (typeof stored.material === 'string') add(0, stored.material, TEXT);
    else add(0, pictureUrl(stored.material.picture), PICTURE);
  }
  for (const text of stored.stemParts) add(1, text, TEXT);
  if (stored.stemPicture) add(1, pictureUrl(stored.stemPicture), PICTURE);
  const options = stored.optionPictures
    ? stored.optionPictures.map((name) => ({ content: pictureUrl(name), contentType: PICTURE }))
    : stored.options.map((text) => ({ content: text, contentType: TEXT }));
  options.forEach((option, index) => {
    add(2, option.content, option.contentType, { isRight: stored.answers.includes(index) ? '1' : '0' });
  });
  return {
    questionId: stored.questionId,
    categoryId: String(stored.categoryId),
    categoryIds: [String(stored.categoryId)],
    categoryAllName: stored.categoryAllName,
    funcType: stored.funcType,
    isRight: '',
    doTime: '0',
    userChoice: '',
    path: stored.analysisPicture ? pictureUrl('') : '',
    questionResolve: stored.analysisPicture
      ? `${stored.analysisPicture.lead}￥￥${stored.analysisPicture.name}.png￥￥${stored.analysis}`
      : stored.analysis,
    subjectTitle: SUBJECT_TITLE,
    subjectQuestionNo: String(stored.subjectQuestionNo),
    questionTitleAnswers: parts,
    note: {},
    remember: {},
  };
}

const LETTERS = 'ABCD';
const letter = (index) => LETTERS[index];

module.exports = { define, element, letter };
