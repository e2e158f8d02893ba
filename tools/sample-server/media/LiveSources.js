'use strict';
// Live lessons' streams: MPEG-TS over plain TCP, one loopback port per
// lesson (tcp://127.0.0.1:<port>, what "api/liveCourse/enterRoom" hands out).
// The first viewer to connect starts `ffmpeg -re` (a test pattern with 直播
// and the time drawn, a tone, a keyframe every 0.5 s with its parameter
// sets); its packets fan out to every viewer; the last one leaving stops it.
// A joiner gets the tables (PAT, PMT) and then everything from the last
// video keyframe on, so its first picture decodes without waiting a GOP.
//
// Control (POST /_control/live {lessonId, action}):
//   open     makes the lesson's source (as an enter-room answer would) and
//            answers its address; {title} is drawn beside 直播
//   stall    connections are accepted and kept, nothing is sent
//   end      every stream ends (the socket closes cleanly), newcomers too
//   refuse   the port stops listening: connecting is refused
//   resume   back to streaming; a stalled viewer goes on from the next keyframe
const net = require('node:net');
const path = require('node:path');
const fs = require('node:fs');
const os = require('node:os');
const { spawn } = require('node:child_process');

const recipe = require('./recipe');

const TS_PACKET = 188;
const PAT_PID = 0;
// Fixed by the encoder's arguments below, so the stream need not be parsed for them.
const PMT_PID = 0x1000;
const VIDEO_PID = 0x100;
const ACTIONS = ['stall', 'end', 'refuse', 'resume'];

function pidOf(packet) {
  return ((packet[1] & 0x1f) << 8) | packet[2];
}

// A video packet that starts a keyframe: payload start with the random access indicator.
function startsKeyframe(packet) {
  const payloadStart = (packet[1] & 0x40) !== 0;
  const hasAdaptation = (packet[3] & 0x20) !== 0;
  return payloadStart && hasAdaptation && packet[4] > 0 && (packet[5] & 0x40) !== 0;
}

function encoderArguments(title) {
  const font = recipe.fontFile();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qd-live-'));
  const titleFile = path.join(dir, 'title.txt');
  fs.writeFileSync(titleFile, `直播 ${title}`);
  const clock = '%{localtime\\:%H\\\\\\:%M\\\\\\:%S}';
  const filter = [
    `drawtext=fontfile=${font}:textfile=${titleFile}:fontcolor=white:fontsize=28:box=1:boxcolor=black@0.5:x=(w-tw)/2:y=h/6`,
    `drawtext=fontfile=${font}:text='${clock}':fontcolor=white:fontsize=56:box=1:boxcolor=black@0.5:x=(w-tw)/2:y=h/2`,
  ].join(',');
  return {
    dir,
    args: [
      '-hide_banner', '-loglevel', 'error', '-nostdin', '-re',
      '-f', 'lavfi', '-i', 'testsrc2=s=640x360:r=25',
      '-f', 'lavfi', '-i', 'sine=frequency=523:sample_rate=44100',
      '-map', '0:v', '-map', '1:a', '-vf', filter,
      '-c:v', 'libx264', '-preset', 'ultrafast', '-tune', 'zerolatency',
      '-x264-params', 'threads=1:repeat-headers=1', '-b:v', '500k',
      '-g', '12', '-keyint_min', '12', '-sc_threshold', '0', '-pix_fmt', 'yuv420p',
      '-c:a', 'aac', '-b:a', '64k', '-ac', '2',
      '-f', 'mpegts', '-mpegts_pmt_start_pid', String(PMT_PID), '-mpegts_start_pid', String(VIDEO_PID),
      '-flush_packets', '1', 'pipe:1',
    ],
  };
}

// One lesson's port, encoder and viewers.
class LiveSource {
  constructor(lessonId, title, log) {
    this.lessonId = lessonId;
    this.title = title;
    this.log = log;
    this.viewers = new Set();
    this.mode = 'live';
    this.encoder = null;
    this.tables = new Map(); // pid → the latest PAT / PMT packet
    this.gop = []; // packets since the last video keyframe
    this.rest = Buffer.alloc(0);
    this.connections = 0;
    this.server = net.createServer((socket) => this.join(socket));
    this.port = 0;
  }

  async listen() {
    await new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(this.port, '127.0.0.1', () => {
        this.server.off('error', reject);
        resolve();
      });
    });
    this.port = this.server.address().port;
    return this.port;
  }

  address() {
    return `tcp://127.0.0.1:${this.port}`;
  }

  state() {
    return { lessonId: this.lessonId, address: this.address(), mode: this.mode, viewers: this.viewers.size,
      connections: this.connections, encoding: Boolean(this.encoder) };
  }

  async control(action) {
    if (action === 'open') return this.state();
    if (!ACTIONS.includes(action)) throw new Error(`"action" is one of ${ACTIONS.join(', ')}`);
    if (action === 'resume') {
      if (!this.server.listening) await this.listen();
      this.mode = 'live';
      // A stalled viewer's stream has a hole: it goes on from the next keyframe.
      for (const viewer of this.viewers) viewer.waitsForKeyframe = true;
      return this.state();
    }
    this.mode = action;
    if (action === 'end') {
      for (const viewer of [...this.viewers]) viewer.socket.end();
    } else if (action === 'refuse') {
      for (const viewer of [...this.viewers]) viewer.socket.destroy();
      await new Promise((resolve) => this.server.close(() => resolve()));
    }
    return this.state();
  }

  join(socket) {
    this.connections += 1;
    if (this.mode === 'end') return socket.end();
    const viewer = { socket, waitsForKeyframe: false, started: false };
    this.viewers.add(viewer);
    socket.setNoDelay(true);
    socket.on('error', () => {});
    socket.on('close', () => this.leave(viewer));
    this.log(`live ${this.lessonId}: a viewer joined (${this.viewers.size})`);
    this.startEncoder();
    if (this.mode === 'live') this.begin(viewer);
  }

  leave(viewer) {
    if (!this.viewers.delete(viewer)) return;
    this.log(`live ${this.lessonId}: a viewer left (${this.viewers.size})`);
    if (this.viewers.size === 0) this.stopEncoder();
  }

  // The tables, then the current GOP: a picture to decode at once.
  begin(viewer) {
    if (this.gop.length === 0) return; // nothing yet: the first keyframe starts it
    viewer.started = true;
    viewer.waitsForKeyframe = false;
    viewer.socket.write(Buffer.concat([...this.tables.values(), ...this.gop]));
  }

  startEncoder() {
    if (this.encoder) return;
    const { dir, args } = encoderArguments(this.title);
    const encoder = spawn('ffmpeg', args, { stdio: ['ignore', 'pipe', 'pipe'] });
    this.encoder = encoder;
    this.tables.clear();
    this.gop = [];
    this.rest = Buffer.alloc(0);
    encoder.stdout.on('data', (chunk) => {
      if (this.encoder === encoder) this.receive(chunk);
    });
    encoder.stderr.on('data', (text) => this.log(`live ${this.lessonId} ffmpeg: ${text}`));
    encoder.on('error', (error) => this.log(`live ${this.lessonId}: ffmpeg did not start: ${error.message}`));
    encoder.on('exit', () => {
      fs.rmSync(dir, { recursive: true, force: true });
      if (this.encoder === encoder) this.encoder = null;
    });
  }

  stopEncoder() {
    if (!this.encoder) return;
    this.encoder.kill('SIGTERM');
    this.encoder = null;
  }

  receive(chunk) {
    let data = this.rest.length ? Buffer.concat([this.rest, chunk]) : chunk;
    let offset = 0;
    const out = [];
    while (data.length - offset >= TS_PACKET) {
      // Copied: the encoder's buffer is reused for its next chunk.
      const packet = Buffer.from(data.subarray(offset, offset + TS_PACKET));
      offset += TS_PACKET;
      if (packet[0] !== 0x47) continue;
      this.take(packet, out);
    }
    this.rest = Buffer.from(data.subarray(offset));
    data = null;
    if (out.length === 0 || this.mode !== 'live') return;
    for (const viewer of this.viewers) {
      for (const item of out) {
        if (item.keyframe && (!viewer.started || viewer.waitsForKeyframe)) {
          viewer.started = true;
          viewer.waitsForKeyframe = false;
          viewer.socket.write(Buffer.concat([...this.tables.values()]));
        }
        if (viewer.started && !viewer.waitsForKeyframe) viewer.socket.write(item.packet);
      }
    }
  }

  take(packet, out) {
    const pid = pidOf(packet);
    if (pid === PAT_PID || pid === PMT_PID) this.tables.set(pid, packet);
    const keyframe = pid === VIDEO_PID && startsKeyframe(packet);
    if (keyframe) this.gop = [];
    if (keyframe || this.gop.length > 0) this.gop.push(packet);
    out.push({ packet, keyframe });
  }

  close() {
    for (const viewer of [...this.viewers]) viewer.socket.destroy();
    this.viewers.clear();
    this.stopEncoder();
    if (this.server.listening) this.server.close();
  }

  // Back to streaming, nobody connected, the port kept (addresses handed out stay valid).
  async reset() {
    for (const viewer of [...this.viewers]) viewer.socket.destroy();
    this.viewers.clear();
    this.stopEncoder();
    this.mode = 'live';
    this.connections = 0;
    if (!this.server.listening) await this.listen();
  }
}

// Every live lesson's source, made at the first ask for its address.
class LiveSources {
  constructor(log = () => {}) {
    this.log = log;
    this.sources = new Map();
  }

  // tcp://127.0.0.1:<port> of the lesson's stream.
  async addressOf(lessonId, title = '直播课') {
    const key = String(lessonId);
    if (!/^[0-9]{1,9}$/.test(key)) throw new Error(`a lesson id is a number, not ${key}`);
    let source = this.sources.get(key);
    if (!source) {
      source = new LiveSource(key, title, this.log);
      this.sources.set(key, source);
      source.ready = source.listen();
    }
    await source.ready;
    return source.address();
  }

  async control(body) {
    if (body.action === 'open') {
      await this.addressOf(body.lessonId, typeof body.title === 'string' ? body.title : undefined);
    }
    const source = this.sources.get(String(body.lessonId));
    if (!source) throw new Error(`no live source for lesson ${body.lessonId}: ask its address first`);
    return source.control(body.action);
  }

  state() {
    return { sources: [...this.sources.values()].map((source) => source.state()) };
  }

  async reset() {
    await Promise.all([...this.sources.values()].map((source) => source.reset()));
  }

  close() {
    for (const source of this.sources.values()) source.close();
  }
}

module.exports = { LiveSources, startsKeyframe };
