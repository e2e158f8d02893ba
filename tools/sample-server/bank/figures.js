'use strict';
// 图形推理 made from rules: a black square walking a 3×3 grid (位置规律)
// and boxes of black dots whose counts follow a series (数量规律). Each
// question has a stem picture (four figures and a question mark) and four
// option pictures; `pictures` gives every picture's SVG for render-pictures.js.
const BOX = 96;
const GAP = 24;
const INK = '#222222';
const LINE = '#555555';

const frame = (x) => `<rect x="${x + 1}" y="1" width="${BOX - 2}" height="${BOX - 2}" fill="#ffffff" stroke="${LINE}" stroke-width="2"/>`;

function gridFigure(x, cell) {
  const size = 24;
  const origin = (BOX - size * 3) / 2;
  let out = frame(x);
  for (let i = 0; i < 9; i += 1) {
    const cx = x + origin + (i % 3) * size;
    const cy = origin + Math.floor(i / 3) * size;
    out += `<rect x="${cx}" y="${cy}" width="${size}" height="${size}" fill="${i === cell ? INK : '#ffffff'}" stroke="${LINE}" stroke-width="1.5"/>`;
  }
  return out;
}

// Dots on a 4×4 lattice, in an order that scatters them.
const DOT_ORDER = [5, 10, 0, 15, 3, 12, 6, 9, 1, 14, 8, 7, 2, 13, 4, 11];
function dotFigure(x, count) {
  let out = frame(x);
  for (let i = 0; i < count; i += 1) {
    const p = DOT_ORDER[i];
    out += `<circle cx="${x + 21 + (p % 4) * 18}" cy="${21 + Math.floor(p / 4) * 18}" r="6" fill="${INK}"/>`;
  }
  return out;
}

function question(x) {
  return `${frame(x)}<text x="${x + BOX / 2}" y="${BOX / 2 + 14}" font-family="Noto Sans CJK SC" font-size="40" text-anchor="middle" fill="${INK}">?</text>`;
}

const svg = (width, height, body) =>
  `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}"><rect width="${width}" height="${height}" fill="#ffffff"/>${body}</svg>`;

function stemSvg(draw, values) {
  const width = 5 * BOX + 4 * GAP;
  const body = values.map((v, i) => draw(i * (BOX + GAP), v)).join('') + question(4 * (BOX + GAP));
  return svg(width, BOX, body);
}

const pictures = {};
const questions = [];

function place(right, others, seed) {
  const options = [...others];
  const answer = seed % 4;
  options.splice(answer, 0, right);
  return { values: options, answer };
}

const cellName = (c) => `第${Math.floor(c / 3) + 1}行第${(c % 3) + 1}列`;

const WALKS = [[0, 1], [0, 2], [8, -1], [2, 2], [1, 3]];
WALKS.forEach(([start, step], index) => {
  const cells = [0, 1, 2, 3].map((k) => (((start + step * k) % 9) + 9) % 9);
  const next = (((start + step * 4) % 9) + 9) % 9;
  const others = [1, 3, 5].map((d) => (next + d) % 9);
  const { values, answer } = place(next, others, index + 1);
  const name = `walk-${index + 1}`;
  pictures[`${name}-stem`] = stemSvg(gridFigure, cells);
  values.forEach((cell, i) => { pictures[`${name}-${'abcd'[i]}`] = svg(BOX, BOX, gridFigure(0, cell)); });
  const direction = step > 0 ? '从左到右、从上到下' : '从右到左、从下到上';
  questions.push({ category: 3011, stem: '从所给的四个选项中，选择最合适的一个填入问号处，使之呈现一定的规律性：',
    stemPicture: `${name}-stem`, optionPictures: values.map((_, i) => `${name}-${'abcd'[i]}`), answer,
    analysis: `九宫格中只有一个黑块，黑块按${direction}的顺序每次移动${Math.abs(step)}格（走到末尾后接到开头）。`
      + `前四幅图中黑块依次位于${cells.map(cellName).join('、')}，问号处黑块应位于${cellName(next)}。`
      + `<br>故正确答案为${'ABCD'[answer]}。` });
});

const SERIES = [
  { counts: [1, 2, 3, 4], next: 5, rule: '构成公差为1的等差数列' },
  { counts: [1, 3, 5, 7], next: 9, rule: '构成公差为2的等差数列' },
  { counts: [2, 3, 5, 8], next: 12, rule: '相邻两项之差依次为1、2、3，下一个差为4' },
  { counts: [9, 7, 5, 3], next: 1, rule: '构成公差为-2的等差数列' },
  { counts: [1, 2, 4, 7], next: 11, rule: '相邻两项之差依次为1、2、3，下一个差为4' },
];
SERIES.forEach(({ counts, next, rule }, index) => {
  const others = [next + 1, next + 2, next > 1 ? next - 1 : next + 3];
  const { values, answer } = place(next, others, index + 2);
  const name = `dots-${index + 1}`;
  pictures[`${name}-stem`] = stemSvg(dotFigure, counts);
  values.forEach((count, i) => { pictures[`${name}-${'abcd'[i]}`] = svg(BOX, BOX, dotFigure(0, count)); });
  questions.push({ category: 3012, stem: '从所给的四个选项中，选择最合适的一个填入问号处，使之呈现一定的规律性：',
    stemPicture: `${name}-stem`, optionPictures: values.map((_, i) => `${name}-${'abcd'[i]}`), answer,
    analysis: `各图形中元素种类相同，考虑数量规律。黑点的数量依次为${counts.join('、')}，${rule}，`
      + `问号处应有${next}个黑点。<br>故正确答案为${'ABCD'[answer]}。` });
});

module.exports = { questions, pictures };
