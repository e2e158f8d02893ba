'use strict';
// The question search: its own path on the host's root, outside the API's
// prefix; hits by keyword with their kinds; each hit openable as a bank
// question; the headers recorded; control replies queued as for any path.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, control } = require('../testing/helpers');

const SEARCH = '/qx-search/search/query';

describe('question search', () => {
  let server;
  let host;
  let base;
  before(async () => {
    ({ server, base: host } = await startServer(makeKeys(), { prefix: '/base' }));
    base = `${host}/base`;
  });
  after(() => server.close());
  beforeEach(() => control(host, 'POST', 'reset'));

  async function search(params, headers = {}) {
    const response = await fetch(`${host}${SEARCH}`, {
      method: 'POST',
      headers,
      body: new URLSearchParams({ data: JSON.stringify(params) }),
    });
    return response.json();
  }

  async function allHits(word) {
    const reply = await search({ page: 1, size: 50, word, type: '1' });
    return reply.data;
  }

  it('finds a common word on several pages, a rare one on one, nonsense nowhere', async () => {
    const cases = [
      { word: '增长', check: (count) => count > 40 },
      { word: '宪法', check: (count) => count > 0 && count < 20 },
      { word: '火星文', check: (count) => count === 0 },
      { word: '   ', check: (count) => count === 0 },
    ];
    for (const { word, check } of cases) {
      const { count, list } = await allHits(word);
      assert.ok(check(count), `${JSON.stringify(word)}: ${count} hits`);
      assert.equal(list.length, Math.min(count, 50));
    }
  });

  it('pages from 1 in bank order without repeats', async () => {
    const first = (await search({ page: 1, size: 20, word: '增长', type: '1' })).data.list;
    const second = (await search({ page: 2, size: 20, word: '增长', type: '1' })).data.list;
    const third = (await search({ page: 3, size: 20, word: '增长', type: '1' })).data.list;
    assert.equal(first.length, 20);
    assert.equal(second.length, 20);
    assert.ok(third.length > 0 && third.length < 20);
    const ids = [...first, ...second, ...third].map((hit) => Number(hit.id));
    assert.deepEqual(ids, [...ids].sort((a, b) => a - b));
    assert.equal(new Set(ids).size, ids.length);
  });

  it('gives each hit its kind, marked title and source, and opens it as a bank question', async () => {
    const { list } = await allHits('增长');
    const kinds = new Set(list.map((hit) => hit.funcType));
    assert.ok(kinds.has('1') && kinds.has('2') && kinds.has('3'), [...kinds].join());
    for (const hit of list) {
      assert.match(hit.title, /<font color="#[0-9A-F]{6}">增长<\/font>/);
      assert.ok(hit.source.includes(hit.categoryAllName));
      assert.ok(Array.isArray(hit.answers) && hit.answers.length >= 2);
    }
    for (const kind of ['1', '3']) {
      const hit = list.find((h) => h.funcType === kind);
      const reply = await postData(base, 'question/getOne', { questionId: hit.id });
      assert.equal(reply.respCode, '000', kind);
      assert.equal(reply.data.questionId, hit.id);
      assert.equal(reply.data.funcType, kind);
    }
  });

  it('records the headers that came and takes queued replies', async () => {
    await search({ page: 1, size: 20, word: '宪法' }, { platform: '2', device_id: 'dev-1' });
    const { json } = await control(host, 'GET', `requests?path=${encodeURIComponent(SEARCH)}`);
    assert.equal(json.requests.length, 1);
    assert.equal(json.requests[0].headers.platform, '2');
    assert.equal(json.requests[0].headers.device_id, 'dev-1');
    assert.equal(json.requests[0].data.word, '宪法');

    await control(host, 'POST', 'reply', { path: SEARCH, reply: { body: { respCode: '500', respDesc: '搜索服务繁忙' } } });
    assert.equal((await search({ page: 1, word: '宪法' })).respDesc, '搜索服务繁忙');
    assert.equal((await search({ page: 1, word: '宪法' })).respCode, '000');
  });

  it('is not served under the API prefix', async () => {
    const reply = await postData(base, 'qx-search/search/query', { page: 1, word: '增长' });
    assert.notEqual(reply.respCode, '000');
  });
});
