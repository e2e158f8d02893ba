'use strict';
// The question bank as the handlers serve it: every question with its id
// (10001 on, in section order) and number, the categories, and the
// pictures by name.
const fs = require('node:fs');
const path = require('node:path');
const { CATEGORIES, BY_ID, leavesBelow } = require('./categories');
const { define, element } = require('./question');
const figures = require('./figures');
const dataAnalysis = require('./data-analysis');

const FIRST_ID = 10001;
// The search's own questions are numbered apart, so that the bank can grow.
const FIRST_SEARCH_ID = 19001;
const PICTURE_DIR = path.join(__dirname, 'pictures');

const written = [
  ...require('./verbal'),
  ...require('./quantity'),
  ...require('./reasoning'),
  ...figures.questions,
  ...dataAnalysis.questions,
  ...require('./common'),
];

const QUESTIONS = written.map((q, index) => define(FIRST_ID + index, index + 1, q));
// Found by the question search besides the bank's; opened like them, never practised.
const SEARCH_EXTRA = require('./search-extra').map((q, index) => define(FIRST_SEARCH_ID + index, 0, q));
const SEARCHABLE = [...QUESTIONS, ...SEARCH_EXTRA];
const BY_QUESTION = new Map(SEARCHABLE.map((q) => [q.questionId, q]));

// The questions of the leaves at or below the given category ids, in bank order, each once.
function questionsIn(categoryIds) {
  const leaves = new Set(categoryIds.flatMap((id) => leavesBelow(Number(id))));
  return QUESTIONS.filter((q) => leaves.has(q.categoryId));
}

const PICTURE_NAMES = new Set([...Object.keys(figures.pictures), ...Object.keys(dataAnalysis.pictures)]);

// The names of the analysis pictures: their addresses end in ".png", as the
// analysis text names them.
const ANALYSIS_PICTURES = [...new Set(QUESTIONS.filter((q) => q.analysisPicture).map((q) => q.analysisPicture.name))];

// The PNG of a picture (by name, or an analysis picture by file name), or null.
function picture(name) {
  const bare = name.endsWith('.png') && ANALYSIS_PICTURES.includes(name.slice(0, -4)) ? name.slice(0, -4) : name;
  if (!PICTURE_NAMES.has(bare)) return null;
  return fs.readFileSync(path.join(PICTURE_DIR, `${bare}.png`));
}

const SVGS = { ...figures.pictures, ...dataAnalysis.pictures };

module.exports = { CATEGORIES, BY_ID, QUESTIONS, SEARCHABLE, BY_QUESTION, questionsIn, element, picture, SVGS, ANALYSIS_PICTURES };
