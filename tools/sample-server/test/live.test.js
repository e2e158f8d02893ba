'use strict';
// Live lessons' media: the recording as HLS VOD, and the live stream over
// TCP with its fan-out, keyframe start and control (stall, end, refuse, resume).
const assert = require('node:assert/strict');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, control } = require('../testing/helpers');

const TS = 188;

// A viewer on the raw socket: the bytes it got and whether it closed.
function connect(address) {
  const { port } = new URL(address);
  return new Promise((resolve, reject) => {
    const viewer = { bytes: Buffer.alloc(0), closed: false, error: null };
    const socket = net.connect(Number(port), '127.0.0.1');
    viewer.socket = socket;
    socket.on('data', (chunk) => {
      viewer.bytes = Buffer.concat([viewer.bytes, chunk]);
    });
    socket.on('close', () => {
      viewer.closed = true;
    });
    socket.once('connect', () => resolve(viewer));
    socket.once('error', (error) => {
      viewer.error = error;
      reject(error);
    });
  });
}

// The encoder is a process of its own: on a loaded machine its start alone
// may take tens of seconds, so the bound is generous.
async function until(condition, what, seconds = 120) {
  const end = Date.now() + seconds * 1000;
  while (!condition()) {
    if (Date.now() > end) throw new Error(`no ${what} within ${seconds} s`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

const pid = (bytes, at) => ((bytes[at + 1] & 0x1f) << 8) | bytes[at + 2];
const startsPes = (bytes, at) => (bytes[at + 1] & 0x40) !== 0;

// The packet id of the file's video stream, as ffprobe reads it.
function videoPid(file) {
  const id = execFileSync('ffprobe', ['-v', 'error', '-select_streams', 'v', '-show_entries', 'stream=id',
    '-of', 'csv=p=0', file], { encoding: 'utf8' }).trim();
  return Number.parseInt(id, 16);
}

// The stream up to the start of its last video picture: every picture
// before it has all its packets, which come before the next picture starts.
function wholePictures(bytes, video) {
  let last = bytes.length;
  for (let at = 0; at + TS <= bytes.length; at += TS) {
    if (pid(bytes, at) === video && startsPes(bytes, at)) last = at;
  }
  return bytes.subarray(0, last);
}

describe('live lessons media', () => {
  let server;
  let base;
  let address;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
    address = await server.live.addressOf(9001, '测试直播');
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  it('serves a lesson recording as 4 s HLS VOD of six minutes, and 404 for a lesson without one', async () => {
    const api = `${base}/qxapp_server/`;
    const playlist = await (await fetch(`${api}media/lesson/30101/index.m3u8`)).text();
    assert.match(playlist, /#EXT-X-PLAYLIST-TYPE:VOD/);
    assert.match(playlist, /#EXT-X-TARGETDURATION:4/);
    const seconds = [...playlist.matchAll(/#EXTINF:([0-9.]+)/g)].reduce((sum, m) => sum + Number(m[1]), 0);
    assert.ok(Math.abs(seconds - 360) < 0.5, `${seconds} s`);
    assert.equal((await fetch(`${api}media/lesson/999/index.m3u8`)).status, 404);
  });

  it('starts a joiner at the tables and a keyframe, fans out, and stops the encoder when the last leaves', async () => {
    const first = await connect(address);
    await until(() => first.bytes.length >= 20 * TS, 'stream');
    assert.equal(first.bytes[0], 0x47);
    assert.equal(pid(first.bytes, 0), 0, 'the PAT first');
    const second = await connect(address);
    await until(() => second.bytes.length >= 4 * TS, 'stream for the second viewer');
    // PAT, PMT, then the video keyframe's first packet with its random access flag.
    assert.deepEqual([pid(second.bytes, 0), pid(second.bytes, TS), pid(second.bytes, 2 * TS)], [0, 0x1000, 0x100]);
    assert.ok(second.bytes[2 * TS + 5] & 0x40, 'random access indicator');
    assert.equal((await control(base, 'GET', 'live')).json.sources[0].viewers, 2);
    first.socket.destroy();
    second.socket.destroy();
    await until(() => server.live.state().sources[0].encoding === false, 'encoder stop');
  });

  it('begins a joiner mid-GOP at the last keyframe, so its stream decodes from its first picture', async () => {
    const first = await connect(address);
    const source = server.live.sources.get('9001');
    // Well into a GOP, past its keyframe: a plain fan-out would start the joiner on a P-frame.
    await until(() => source.gop.length > 40, 'a GOP under way');
    const joiner = await connect(address);
    await until(() => joiner.bytes.length >= 400 * TS, 'the joiner\'s stream');
    first.socket.destroy();
    joiner.socket.destroy();
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qd-joiner-'));
    try {
      const file = path.join(dir, 'joiner.ts');
      fs.writeFileSync(file, joiner.bytes.subarray(0, Math.floor(joiner.bytes.length / TS) * TS));
      // Where the bytes were cut depends on the machine's pace: the last
      // picture may be only partly there. Keep the pictures before it.
      fs.writeFileSync(file, wholePictures(fs.readFileSync(file), videoPid(file)));
      const frames = execFileSync('ffprobe', ['-v', 'error', '-select_streams', 'v', '-show_entries',
        'frame=key_frame,pict_type', '-of', 'csv=p=0', file], { encoding: 'utf8' }).trim().split('\n')
        .map((line) => line.split(',').slice(0, 2).join(','));
      assert.equal(frames[0], '1,I', 'the first picture is the keyframe');
      assert.ok(frames.length >= 10, `${frames.length} pictures`);
      const decoded = spawnSync('ffmpeg', ['-v', 'error', '-i', file, '-map', '0:v', '-f', 'null', '-'], { encoding: 'utf8' });
      assert.equal(decoded.status, 0);
      assert.equal(decoded.stderr.trim(), '', 'no decode errors');
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });

  it('stalls, ends, refuses and resumes as told', async () => {
    const viewer = await connect(address);
    await until(() => viewer.bytes.length > 0, 'stream');
    await control(base, 'POST', 'live', { lessonId: 9001, action: 'stall' });
    const held = viewer.bytes.length;
    const late = await connect(address);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(late.bytes.length, 0, 'a newcomer is accepted and gets nothing');
    assert.ok(viewer.bytes.length - held <= 64 * 1024, 'at most what was on its way');
    await control(base, 'POST', 'live', { lessonId: 9001, action: 'resume' });
    await until(() => late.bytes.length > 0, 'stream after resume');
    assert.equal(pid(late.bytes, 0), 0, 'resumed at the tables');

    await control(base, 'POST', 'live', { lessonId: 9001, action: 'end' });
    await until(() => viewer.closed && late.closed, 'end of both streams');

    await control(base, 'POST', 'live', { lessonId: 9001, action: 'refuse' });
    await assert.rejects(connect(address), { code: 'ECONNREFUSED' });
    await control(base, 'POST', 'live', { lessonId: 9001, action: 'resume' });
    const again = await connect(address);
    await until(() => again.bytes.length > 0, 'stream on the same address');
    again.socket.destroy();
  });

  it('answers an unknown lesson or action with 400', async () => {
    assert.equal((await control(base, 'POST', 'live', { lessonId: 1, action: 'stall' })).status, 400);
    assert.equal((await control(base, 'POST', 'live', { lessonId: 9001, action: 'pause' })).status, 400);
  });
});
