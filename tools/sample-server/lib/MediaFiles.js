'use strict';
// The test videos over HTTP, streamed from the recipe's cache (media/recipe.js):
//   GET|HEAD <api root>video/media/<id>/<quality>.mp4
//   GET|HEAD <api root>video/hls/<id>/<quality>/index.m3u8 and its segNNN.ts
//   GET|HEAD <api root>media/lesson/<lesson id>/index.m3u8 and its segNNN.ts
//            (a live lesson's recording)
// with byte ranges (206, Content-Range, Accept-Ranges; 416 past the end).
//
// The control interface shapes what the next requests get (POST /_control/media):
//   {throttle: {path, bytesPerSecond}}  a media path (prefix) sent at that rate; 0 holds the body
//   {fail: {status}}                    the next media request answers 404 or 500
//   {cut: {path, bytes}}                bodies of that path (prefix) end after so many bytes
//   {clear: true}                       no more shaping
const fs = require('node:fs');
const path = require('node:path');

const recipe = require('../media/recipe');

const MP4 = /^video\/media\/([A-Za-z0-9]+)\/([0-9]+P)\.mp4$/;
const HLS = /^video\/hls\/([A-Za-z0-9]+)\/([0-9]+P)\/(index\.m3u8|seg[0-9]{3}\.ts)$/;
const LESSON = /^media\/lesson\/([0-9]{1,9})\/(index\.m3u8|seg[0-9]{3}\.ts)$/;
const CHUNK = 16 * 1024;

function contentType(file) {
  if (file.endsWith('.mp4')) return 'video/mp4';
  if (file.endsWith('.m3u8')) return 'application/vnd.apple.mpegurl';
  return 'video/mp2t';
}

// "bytes=a-b" | "bytes=a-" | "bytes=-n" of a file of `size` bytes:
// {start, end} (inclusive), 'unsatisfiable', or null for no usable range.
function parseRange(header, size) {
  const match = /^bytes=(\d*)-(\d*)$/.exec((header ?? '').trim());
  if (!match || (match[1] === '' && match[2] === '')) return null;
  let start;
  let end;
  if (match[1] === '') {
    const suffix = Number(match[2]);
    if (suffix === 0) return 'unsatisfiable';
    start = Math.max(0, size - suffix);
    end = size - 1;
  } else {
    start = Number(match[1]);
    end = match[2] === '' ? size - 1 : Math.min(Number(match[2]), size - 1);
  }
  if (start >= size || start > end) return 'unsatisfiable';
  return { start, end };
}

// Resolves when the socket takes more or is gone, whichever comes first.
function drained(res) {
  if (res.destroyed) return Promise.resolve();
  return new Promise((resolve) => {
    const done = () => {
      res.off('drain', done);
      res.off('close', done);
      resolve();
    };
    res.on('drain', done);
    res.on('close', done);
  });
}

class MediaFiles {
  constructor(log = () => {}) {
    this.log = log;
    this.reset();
  }

  reset() {
    this.throttles = [];
    this.cuts = [];
    this.failNext = null;
    this.served = [];
  }

  static handles(apiPath) {
    return MP4.test(apiPath) || HLS.test(apiPath) || LESSON.test(apiPath);
  }

  control(body) {
    if (body.clear) this.reset();
    if (body.throttle) {
      const { path: prefix, bytesPerSecond } = body.throttle;
      if (typeof prefix !== 'string' || !(bytesPerSecond >= 0)) throw new Error('throttle needs "path" and "bytesPerSecond" >= 0');
      this.throttles.push({ prefix, bytesPerSecond });
    }
    if (body.cut) {
      const { path: prefix, bytes } = body.cut;
      if (typeof prefix !== 'string' || !(bytes >= 0)) throw new Error('cut needs "path" and "bytes" >= 0');
      this.cuts.push({ prefix, bytes });
    }
    if (body.fail) {
      if (![404, 500].includes(body.fail.status)) throw new Error('fail needs "status" 404 or 500');
      this.failNext = body.fail.status;
    }
    return { ok: true, throttles: this.throttles, cuts: this.cuts, failNext: this.failNext };
  }

  async fileOf(apiPath) {
    let match = MP4.exec(apiPath);
    if (match) {
      const dir = await recipe.ensure(match[1], match[2]);
      return dir && path.join(dir, 'video.mp4');
    }
    match = HLS.exec(apiPath);
    if (match) {
      const dir = await recipe.ensure(match[1], match[2]);
      return dir && path.join(dir, 'hls', match[3]);
    }
    match = LESSON.exec(apiPath);
    if (match) {
      const dir = await recipe.ensureLesson(match[1]);
      return dir && path.join(dir, 'hls', match[2]);
    }
    return null;
  }

  async serve(req, res, apiPath) {
    const record = { method: req.method, path: apiPath, range: req.headers.range ?? null, receivedAt: Date.now() };
    this.served.push(record);
    const plain = (status, text) => {
      record.status = status;
      res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': Buffer.byteLength(text) });
      res.end(text);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return plain(405, 'method not allowed');
    if (this.failNext) {
      const status = this.failNext;
      this.failNext = null;
      return plain(status, status === 404 ? 'no such video' : 'server error');
    }
    const file = await this.fileOf(apiPath);
    if (!file || !fs.existsSync(file)) return plain(404, 'no such video');
    const size = fs.statSync(file).size;
    const headers = { 'Content-Type': contentType(file), 'Accept-Ranges': 'bytes' };
    const range = parseRange(req.headers.range, size);
    if (range === 'unsatisfiable') {
      record.status = 416;
      res.writeHead(416, { ...headers, 'Content-Range': `bytes */${size}`, 'Content-Length': 0 });
      return res.end();
    }
    const start = range ? range.start : 0;
    const end = range ? range.end : size - 1;
    const status = range ? 206 : 200;
    if (range) headers['Content-Range'] = `bytes ${start}-${end}/${size}`;
    record.status = status;
    res.writeHead(status, { ...headers, 'Content-Length': end - start + 1 });
    if (req.method === 'HEAD') return res.end();
    const cut = this.cuts.find((c) => apiPath.startsWith(c.prefix));
    const last = cut ? Math.min(end, start + cut.bytes - 1) : end;
    await this.stream(res, file, start, last, () => this.throttles.find((t) => apiPath.startsWith(t.prefix))?.bytesPerSecond);
    // A cut body breaks off: the client sees fewer bytes than announced.
    if (last < end) res.destroy();
    else res.end();
  }

  // The rate is asked again for every piece, so lifting a throttle speeds up
  // a body already under way (a stall that ends).
  async stream(res, file, start, end, rate) {
    const handle = await fs.promises.open(file, 'r');
    try {
      let position = start;
      while (position <= end && !res.destroyed) {
        const bytesPerSecond = rate();
        if (bytesPerSecond === 0) {
          // Held: nothing more until the throttle changes or the client gives up.
          await new Promise((resolve) => setTimeout(resolve, 50));
          continue;
        }
        const length = Math.min(CHUNK, end - position + 1);
        const piece = bytesPerSecond ? Math.min(length, Math.max(1, Math.floor(bytesPerSecond / 10))) : length;
        // A fresh buffer each time: the socket may still hold the last one.
        const buffer = Buffer.alloc(piece);
        const { bytesRead } = await handle.read(buffer, 0, piece, position);
        if (bytesRead === 0) break;
        position += bytesRead;
        const more = res.write(buffer.subarray(0, bytesRead));
        if (bytesPerSecond) await new Promise((resolve) => setTimeout(resolve, (bytesRead / bytesPerSecond) * 1000));
        else if (!more) await drained(res);
      }
    } finally {
      await handle.close();
    }
  }
}

module.exports = { MediaFiles, parseRange };
