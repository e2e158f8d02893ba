#!/usr/bin/env node
'use strict';
// Writes a paper of N questions (200 by default) as the reply the timed
// screens read ({"respCode","respDesc","data": {"subjectId","questionInfos"}}),
// made from the sample server's question bank: the bank is walked in order
// (so questions that share a material stay together) and repeated until the
// paper is full, each copy with its own question and part ids. For the
// benchmarks of loading, paging and drawing a long paper.
//
//   node tools/bench/paper/make-paper.js [--count N] [--host HOST:PORT] [--out FILE]
//
// Picture addresses point at the sample server on HOST:PORT (127.0.0.1:8080
// by default); without --out the paper goes to standard output.
const fs = require('node:fs');
const path = require('node:path');
const { parseArgs } = require('node:util');
const bank = require(path.join(__dirname, '..', '..', 'sample-server', 'bank'));

const FIRST_ID = 50001;

function paper(count, host) {
  const pictureUrl = (name) => `http://${host}/qxapp_server/bank/picture/${name}`;
  const questionInfos = [];
  for (let i = 0; i < count; i += 1) {
    const stored = bank.QUESTIONS[i % bank.QUESTIONS.length];
    const questionId = String(FIRST_ID + i);
    const element = bank.element({ ...stored, questionId, subjectQuestionNo: i + 1 }, pictureUrl);
    element.subjectTitle = `QuorexDurel行测模拟卷（${count}题）`;
    questionInfos.push(element);
  }
  return { respCode: '000', respDesc: '操作成功', data: { subjectId: '880001', questionInfos } };
}

function main() {
  const { values } = parseArgs({
    options: {
      count: { type: 'string', default: '200' },
      host: { type: 'string', default: '127.0.0.1:8080' },
      out: { type: 'string' },
    },
  });
  const count = Number(values.count);
  if (!Number.isInteger(count) || count < 1) throw new Error(`bad --count ${values.count}`);
  const text = `${JSON.stringify(paper(count, values.host))}\n`;
  if (values.out) fs.writeFileSync(values.out, text);
  else process.stdout.write(text);
}

if (require.main === module) main();

module.exports = { paper };
