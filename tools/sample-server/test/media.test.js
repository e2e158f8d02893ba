'use strict';
// The test videos: made by the recipe, streamed with byte ranges, shaped by
// the control interface.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, control } = require('../testing/helpers');
const { parseRange } = require('../lib/MediaFiles');
const recipe = require('../media/recipe');

describe('test videos', () => {
  let server;
  let base;
  let api;
  let mp4Size;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
    api = `${base}/qxapp_server/`;
    mp4Size = fs.statSync(path.join(await recipe.ensure('m2', '240P'), 'video.mp4')).size;
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  it('reads byte ranges as the HTTP rules say', () => {
    const cases = [
      ['bytes=0-99', 1000, { start: 0, end: 99 }],
      ['bytes=900-', 1000, { start: 900, end: 999 }],
      ['bytes=-100', 1000, { start: 900, end: 999 }],
      ['bytes=990-2000', 1000, { start: 990, end: 999 }],
      ['bytes=1000-', 1000, 'unsatisfiable'],
      ['bytes=5-4', 1000, 'unsatisfiable'],
      ['bytes=-0', 1000, 'unsatisfiable'],
      ['items=0-1', 1000, null],
      [undefined, 1000, null],
    ];
    for (const [header, size, expected] of cases) assert.deepEqual(parseRange(header, size), expected, header);
  });

  it('serves the whole file, a range, HEAD and 416 past the end', async () => {
    const url = `${api}video/media/m2/240P.mp4`;
    const whole = await fetch(url);
    assert.equal(whole.status, 200);
    assert.equal(whole.headers.get('accept-ranges'), 'bytes');
    assert.equal(whole.headers.get('content-type'), 'video/mp4');
    const bytes = Buffer.from(await whole.arrayBuffer());
    assert.equal(bytes.length, mp4Size);
    assert.equal(bytes.subarray(4, 8).toString(), 'ftyp');
    assert.ok(bytes.indexOf('moov') < bytes.indexOf('mdat'), 'moov comes first (faststart)');

    const part = await fetch(url, { headers: { Range: 'bytes=100-199' } });
    assert.equal(part.status, 206);
    assert.equal(part.headers.get('content-range'), `bytes 100-199/${mp4Size}`);
    assert.deepEqual(Buffer.from(await part.arrayBuffer()), bytes.subarray(100, 200));

    const head = await fetch(url, { method: 'HEAD' });
    assert.equal(head.status, 200);
    assert.equal(Number(head.headers.get('content-length')), mp4Size);

    const past = await fetch(url, { headers: { Range: `bytes=${mp4Size}-` } });
    assert.equal(past.status, 416);
    assert.equal(past.headers.get('content-range'), `bytes */${mp4Size}`);
  });

  it('serves the HLS playlist of 4 s segments and its segments', async () => {
    const playlist = await (await fetch(`${api}video/hls/m2/240P/index.m3u8`)).text();
    assert.match(playlist, /#EXT-X-PLAYLIST-TYPE:VOD/);
    assert.match(playlist, /#EXT-X-TARGETDURATION:4/);
    const segment = await fetch(`${api}video/hls/m2/240P/seg000.ts`);
    assert.equal(segment.status, 200);
    assert.equal(Buffer.from(await segment.arrayBuffer())[0], 0x47, 'an MPEG-TS packet');
  });

  it('answers unknown media and qualities with 404', async () => {
    for (const p of ['video/media/m9/240P.mp4', 'video/media/m1/300P.mp4', 'video/hls/m1/240P/seg999.ts']) {
      assert.equal((await fetch(`${api}${p}`)).status, 404, p);
    }
  });

  it('fails the next media request once, with the status asked', async () => {
    for (const status of [404, 500]) {
      await control(base, 'POST', 'media', { fail: { status } });
      assert.equal((await fetch(`${api}video/media/m2/240P.mp4`, { method: 'HEAD' })).status, status);
      assert.equal((await fetch(`${api}video/media/m2/240P.mp4`, { method: 'HEAD' })).status, 200);
    }
    assert.equal((await control(base, 'POST', 'media', { fail: { status: 418 } })).status, 400);
  });

  it('cuts a body after the bytes asked', async () => {
    await control(base, 'POST', 'media', { cut: { path: 'video/media/m2/', bytes: 5000 } });
    const response = await fetch(`${api}video/media/m2/240P.mp4`);
    await assert.rejects(response.arrayBuffer(), 'the body breaks off before its length');
  });

  it('throttles a media path to the rate asked', async () => {
    await control(base, 'POST', 'media', { throttle: { path: 'video/media/m2/', bytesPerSecond: 20000 } });
    const response = await fetch(`${api}video/media/m2/240P.mp4`, { headers: { Range: 'bytes=0-3999' } });
    const reader = response.body.getReader();
    const first = await reader.read();
    assert.ok(first.value.length <= 2000, 'a tenth of a second at a time');
    await reader.cancel();
    const { json } = await control(base, 'GET', 'media');
    assert.equal(json.served.at(-1).range, 'bytes=0-3999');
  });
});
