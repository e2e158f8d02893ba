'use strict';
// The home feed: Chinese content, addresses on the host and prefix the
// client used, and pictures that are real JPEG files.
const assert = require('node:assert/strict');
const { describe, it, before, after } = require('node:test');
const { makeKeys, startServer, postForm } = require('../testing/helpers');

describe('home feed', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys(), { prefix: '/base' }));
    base = `${base}/base`;
  });
  after(() => server.close());

  it('answers index/newIndex with banners, columns, news and videos', async () => {
    const { json } = await postForm(base, 'index/newIndex', { data: '{}' });
    assert.equal(json.respCode, '000');
    const feed = json.data;
    assert.equal(feed.baseKvUrl, `${base}/qxapp_server/home/picture/`);
    assert.equal(feed.kvAdList.length, 4);
    assert.ok(feed.kvAdList.every((banner) => banner.title && banner.imagePath && banner.cmd));
    assert.match(feed.kvAdList[0].cmd, new RegExp(`^http://open\\|${base}/qxapp_server/web/page$`));
    assert.equal(feed.recommendNewsColumnList.length, 4);
    assert.ok(feed.recommendNewsList.every((news) => news.imagePath.startsWith(feed.baseKvUrl)));
    assert.equal(feed.recommendShowVideoList.length % 2, 1, 'an odd count shows the lone first row');
  });

  it('serves every picture the feed names as JPEG', async () => {
    const { json } = await postForm(base, 'index/newIndex', { data: '{}' });
    const feed = json.data;
    const addresses = [
      ...feed.kvAdList.map((banner) => feed.baseKvUrl + banner.imagePath),
      ...feed.recommendNewsList.map((news) => news.imagePath),
      ...feed.recommendShowVideoList.map((video) => video.videoScreenshot),
    ];
    for (const address of addresses) {
      const response = await fetch(address);
      assert.equal(response.status, 200, address);
      assert.equal(response.headers.get('content-type'), 'image/jpeg');
      const bytes = Buffer.from(await response.arrayBuffer());
      assert.deepEqual([...bytes.subarray(0, 2)], [0xff, 0xd8], `${address} is a JPEG`);
    }
  });
});
