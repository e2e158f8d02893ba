'use strict';
// The review centre's favourites: folders before entries page by page, the
// demo's seeded kinds, one folder's entries, a folder removed with what it
// held, and the question or lesson a favourite record names.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const bank = require('../bank');
const { makeKeys, startServer, postData, demoSession, control } = require('../testing/helpers');

describe('review favourites', () => {
  let server;
  let base;
  let demo;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(async () => {
    await control(base, 'POST', 'reset');
    demo = await demoSession(base);
  });

  const post = (apiPath, params, headers = demo) => postData(base, apiPath, params, headers);
  const page = async (n) => (await post('up5Remember/list', { page: n, size: 10, favoriteId: '0' })).data.rememberList;
  const allRows = async () => [...(await page(1)), ...(await page(2))];
  const folderNamed = async (name) => (await allRows()).find((row) => row.typ === undefined && row.name === name);

  it('lists the folders first, then every kind of entry, ten a page', async () => {
    const first = await page(1);
    assert.equal(first.length, 10);
    assert.deepEqual(first.slice(0, 2).map((row) => [row.name, row.num, row.typ]), [['真题易错', '3', undefined], ['待整理', '0', undefined]]);
    const rows = await allRows();
    assert.equal(rows.length, 11, 'the second page holds the rest');
    const kinds = rows.slice(2).map((row) => row.typ);
    assert.deepEqual([...new Set(kinds)].sort(), ['0', '1', '2', '3', '4']);
    const videos = rows.filter((row) => row.typ === '3');
    assert.deepEqual(videos.map((row) => row.id).sort(), ['501', '504'], 'a video entry is named by its video id');
    assert.equal(videos.filter((row) => row.cover).length, 1, 'one video has a cover, one has none');
    assert.match(rows.find((row) => row.typ === '4').cover, /home\/picture\//);
    for (const row of rows) assert.ok(row.name.length > 0, JSON.stringify(row));
  });

  it('shows a question the user files afterwards first among the entries', async () => {
    const question = (await post('question/practice', { categoryIds: ['1011'], page: 1, size: '10' })).data[0];
    const filed = await post('remember/addOrCancelReme', { typ: '0', questionId: question.questionId, moduleId: '1', favoriteId: '' });
    const rows = await page(1);
    assert.deepEqual([rows[2].typ, rows[2].id], ['0', filed.data.id]);
    const stem = bank.BY_QUESTION.get(String(question.questionId)).stemParts.join('');
    assert.ok(stem.startsWith(rows[2].name.replace(/…$/, '')), 'titled by the start of its stem');
  });

  it('lists one folder whole, and removes a folder with its entries', async () => {
    const folder = await folderNamed('真题易错');
    const inside = (await post('remember/listRemeByFId', { id: folder.id })).data;
    assert.equal(inside.length, 3);
    for (const entry of inside) assert.deepEqual(Object.keys(entry).sort(), ['id', 'name', 'typ']);
    const question = (await post('question/getQByROrN', { reqId: inside[0].id, reqType: '1' })).data;
    assert.ok(question.remember?.id, 'the question carries its favourite record');
    assert.equal(question.remember.id, inside[0].id);

    assert.equal((await post('favorite/delFavo', { id: folder.id })).respCode, '000');
    assert.equal(await folderNamed('真题易错'), undefined);
    assert.equal((await post('remember/listRemeByFId', { id: folder.id })).respCode, '2006');
    assert.equal((await post('question/getQByROrN', { reqId: inside[0].id, reqType: '1' })).respCode, '2004');
  });

  it('opens a mock question and a lesson by their favourite records', async () => {
    const rows = await allRows();
    const mock = (await post('question/getQByROrN', { reqId: rows.find((row) => row.typ === '2').id, reqType: '1' })).data;
    assert.ok(String(mock.questionId).startsWith('83'), 'a mock exam question');
    const lessonRow = rows.find((row) => row.typ === '1');
    const lesson = (await post('resolve/get', { reqId: lessonRow.id, reqType: '1' })).data;
    assert.equal(lesson.title, lessonRow.name);
    assert.equal(lesson.remember.id, lessonRow.id);
  });

  it('cancels an entry of every kind by its typ and id alone', async () => {
    for (const typ of ['0', '1', '2', '3', '4']) {
      const entry = (await allRows()).find((row) => row.typ === typ);
      const reply = await post('remember/addOrCancelReme', { typ, id: entry.id });
      assert.equal(reply.respCode, '000', `typ ${typ}`);
      assert.ok(!(await allRows()).some((row) => row.typ === typ && row.id === entry.id), `typ ${typ} gone`);
      assert.equal((await post('remember/addOrCancelReme', { typ, id: entry.id })).respCode, '2004', 'not twice');
    }
  });

  it('refuses without a session, with bad parameters or for what is not there', async () => {
    const cases = [
      ['up5Remember/list', { page: 1, size: 10, favoriteId: '0' }, {}, '1'],
      ['up5Remember/list', { page: 0, size: 10, favoriteId: '0' }, demo, '2002'],
      ['remember/listRemeByFId', { id: '99999' }, demo, '2006'],
      ['favorite/delFavo', { id: '99999' }, demo, '2006'],
      ['question/getQByROrN', { reqId: '99999', reqType: '1' }, demo, '2004'],
      ['question/getQByROrN', { reqId: 'x', reqType: '1' }, demo, '2002'],
    ];
    for (const [path, params, headers, code] of cases) {
      const reply = await post(path, params, headers);
      assert.equal(reply.respCode, code, `${path} ${JSON.stringify(params)}`);
      assert.ok(reply.respDesc.length > 0);
    }
  });
});
