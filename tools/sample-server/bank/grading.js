'use strict';
// Grading a candidate's choice against the bank: a choice is the chosen
// options' positions among the question's options, from 0, joined by "|".
const CHOICE_PATTERN = /^(\d+(\|\d+)*)?$/;

const text = (value) => (value === undefined || value === null ? '' : String(value));

// The positions a choice names, or null when it is not a choice of this question.
function positionsOf(question, userChoice) {
  const choice = text(userChoice);
  if (!CHOICE_PATTERN.test(choice)) return null;
  const positions = choice === '' ? [] : choice.split('|').map(Number);
  const count = question.optionPictures ? question.optionPictures.length : question.options.length;
  return positions.every((p) => p < count) ? positions : null;
}

// Whether the positions are exactly the question's right options.
function isRight(question, positions) {
  const chosen = [...new Set(positions)].sort();
  const answers = [...question.answers].sort();
  return chosen.length === answers.length && chosen.every((p, i) => p === answers[i]);
}

module.exports = { positionsOf, isRight };
