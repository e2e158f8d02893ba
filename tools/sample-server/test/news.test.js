'use strict';
// The news columns, articles and comments: page sizes the client's paging
// rules meet (23, 10 and 9 items), bodies with pictures this server serves,
// and comments kept with their author.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control } = require('../testing/helpers');

describe('news', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  it('lists seven columns and pages each list column', async () => {
    const types = await postData(base, 'news/type', {});
    assert.deepEqual(
      types.data.map((c) => c.name),
      ['时政热点', '申论热评', '面霸课堂', '狮笑世事', '经验分享', '招考公告', '备考资料'],
    );
    const pages = async (type) => {
      const sizes = [];
      for (let page = 1; page <= 4; page += 1) {
        const json = await postData(base, 'news/noImportant', { newsType: type, page: String(page), size: '10' });
        sizes.push(json.data.length);
      }
      return sizes;
    };
    assert.deepEqual(await pages(1), [10, 10, 3, 0]);
    assert.deepEqual(await pages('2'), [10, 0, 0, 0]);
    assert.deepEqual(await pages(3), [9, 0, 0, 0]);
    assert.deepEqual(await pages(4), [1, 0, 0, 0]);
    const important = [];
    for (const type of [1, 2, 3]) important.push((await postData(base, 'news/important', { newsType: type })).data.length);
    assert.deepEqual(important, [4, 3, 0]);
  });

  it('answers an article with a body whose pictures it serves, and refuses an unknown one', async () => {
    const json = await postData(base, 'news/getDetail', { newsId: '2101' });
    assert.equal(json.respCode, '000');
    assert.match(json.data.newsContent, /<table/);
    const pictures = [...json.data.newsContent.matchAll(/src="([^"]+)"/g)].map((m) => m[1]);
    assert.ok(pictures.length > 0);
    for (const address of pictures) {
      const response = await fetch(address);
      assert.equal(response.status, 200, address);
      assert.equal(response.headers.get('content-type'), 'image/jpeg');
    }
    const missing = await postData(base, 'news/getDetail', { newsId: '999999' });
    assert.equal(missing.respCode, '404');
    assert.equal(missing.respDesc, '文章不存在');
  });

  it('pages comments and keeps one written, refusing an empty one', async () => {
    const count = async (id) => (await postData(base, 'comment/count', { newsInfoId: id })).data.count;
    assert.deepEqual([await count('2101'), await count('2102'), await count('2103'), await count('2104')], [23, 10, 9, 0]);
    const page3 = await postData(base, 'comment/list', { newsInfoId: '2101', page: '3', size: '10' });
    assert.equal(page3.data.length, 3);
    assert.ok(page3.data.every((c) => c.nickname && c.iconName && Number.isInteger(c.createTime)));

    const headers = await demoSession(base);
    const empty = await postData(base, 'comment/add', { newsInfoId: '2104', newsCommentText: '  ' }, headers);
    assert.notEqual(empty.respCode, '000');
    const added = await postData(base, 'comment/add', { newsInfoId: '2104', newsCommentText: '写得好' }, headers);
    assert.equal(added.respCode, '000');
    assert.equal(await count('2104'), 1);
    const list = await postData(base, 'comment/list', { newsInfoId: '2104', page: '1', size: '10' });
    assert.equal(list.data[0].newsCommentText, '写得好');
    assert.equal(list.data[0].nickname, '小考');
  });
});
