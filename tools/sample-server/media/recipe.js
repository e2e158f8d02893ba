'use strict';
// The sample server's test videos, made with the ffmpeg tool into a cache
// outside the source tree: per media id and quality one H.264 + AAC encode
// (progressive MP4, moov first) and its HLS VOD cut by copying the streams.
// The picture burns in the title, the quality label and a running clock
// (minutes:seconds.frame) so a snapshot tells where playback is; the sound
// is a tone. One keyframe a second keeps seeks and 4 s segments cheap.
//
// The cache folder is named after a digest of everything that shapes the
// output (this recipe, the ffmpeg version, the font), so a changed recipe
// makes new files and an unchanged one is kept.
//
// Live lessons' recordings (LESSONS, by lesson id) are one 6-minute
// 640×360 encode each, HLS VOD only, with the lesson's title and the clock.
//
//   node media/recipe.js   make every file now (scripts/setup)
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, execFile } = require('node:child_process');

const RECIPE_VERSION = 1;
const FPS = 25;

// Videos' records name these ids (handlers/video.js); durations in seconds.
const MEDIA = {
  m1: { seconds: 40, title: '言语理解：逻辑填空的五种技巧', colour: '0x1f4e79', tone: 440 },
  m2: { seconds: 30, title: '数量关系：工程问题速解', colour: '0x385723', tone: 523 },
  m3: { seconds: 50, title: '判断推理：图形推理的规律', colour: '0x7f3f00', tone: 392 },
  // A picture wider than the player takes (4096): it must fail, not allocate.
  wide: { seconds: 1, title: '超宽', colour: '0x000000', tone: 440, size: { width: 4200, height: 64 }, only: '240P' },
};

// Recordings of finished live lessons, by the lesson ids of
// handlers/livecourse.js (its replay lessons, whose "playbakUrl" names
// media/lesson/<id>/index.m3u8), with the lessons' titles: 6 minutes at 640×360.
const LESSONS = {
  30101: { title: '第1讲 数字推理的基本规律', colour: '0x203864', tone: 330 },
  30102: { title: '第2讲 和差倍比问题', colour: '0x3a3a3a', tone: 294 },
  30901: { title: '第1讲 言语理解真题精讲', colour: '0x4b2e05', tone: 349 },
  30902: { title: '第2讲 数量关系真题精讲', colour: '0x1e4d2b', tone: 262 },
  30903: { title: '第3讲 资料分析真题精讲', colour: '0x4a1942', tone: 392 },
};
const LESSON_RECORDING = { seconds: 360, width: 640, height: 360, videoKbps: 400, label: '直播回放' };

const QUALITIES = {
  '240P': { width: 426, height: 240, label: '流畅', videoKbps: 250 },
  '450P': { width: 640, height: 360, label: '标清', videoKbps: 500 },
  '640P': { width: 960, height: 540, label: '高清', videoKbps: 900 },
  '720P': { width: 1280, height: 720, label: '超清', videoKbps: 1400 },
};

const FONT_CANDIDATES = [
  '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc',
  '/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc',
];

function fontFile() {
  const found = FONT_CANDIDATES.find((file) => fs.existsSync(file));
  if (!found) throw new Error('no Noto CJK font (fonts-noto-cjk) for the test videos');
  return found;
}

function ffmpegVersion() {
  return execFileSync('ffmpeg', ['-hide_banner', '-version'], { encoding: 'utf8' }).split('\n')[0];
}

function cacheRoot() {
  if (process.env.QD_MEDIA_CACHE) return process.env.QD_MEDIA_CACHE;
  const base = process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache');
  return path.join(base, 'quorexdurel', 'sample-media');
}

let cachedFolder;
function cacheFolder() {
  if (!cachedFolder) {
    const digest = crypto
      .createHash('sha256')
      .update(JSON.stringify({ RECIPE_VERSION, FPS, MEDIA, QUALITIES, font: fontFile(), ffmpeg: ffmpegVersion() }))
      .digest('hex')
      .slice(0, 16);
    cachedFolder = path.join(cacheRoot(), digest);
  }
  return cachedFolder;
}

// The recordings' own folder, so a lesson added leaves the videos' cache as it is.
let cachedLessonFolder;
function lessonFolder() {
  if (!cachedLessonFolder) {
    const digest = crypto
      .createHash('sha256')
      .update(JSON.stringify({ RECIPE_VERSION, FPS, LESSONS, LESSON_RECORDING, font: fontFile(), ffmpeg: ffmpegVersion() }))
      .digest('hex')
      .slice(0, 16);
    cachedLessonFolder = path.join(cacheRoot(), `lessons-${digest}`);
  }
  return cachedLessonFolder;
}

// drawtext reads its text from a file, so no title needs escaping.
function videoFilter(dir, media, quality) {
  const font = fontFile();
  const titleFile = path.join(dir, 'title.txt');
  const labelFile = path.join(dir, 'label.txt');
  fs.writeFileSync(titleFile, media.title);
  fs.writeFileSync(labelFile, `${quality.label} ${quality.name}`);
  const clock = "%{eif\\:t/60\\:d\\:2}\\:%{eif\\:mod(t\\,60)\\:d\\:2}.%{eif\\:mod(n\\,25)\\:d\\:2}";
  return [
    `drawtext=fontfile=${font}:textfile=${titleFile}:fontcolor=white:fontsize=h/12:x=(w-tw)/2:y=h/6`,
    `drawtext=fontfile=${font}:textfile=${labelFile}:fontcolor=yellow:fontsize=h/14:x=(w-tw)/2:y=h/6+h/7`,
    `drawtext=fontfile=${font}:text='${clock}':fontcolor=white:fontsize=h/6:x=(w-tw)/2:y=h/2`,
  ].join(',');
}

function run(args) {
  return new Promise((resolve, reject) => {
    execFile('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', ...args], (error, _out, stderr) => {
      if (error) reject(new Error(`ffmpeg failed: ${stderr || error.message}`));
      else resolve();
    });
  });
}

async function encode(mediaId, qualityName) {
  const media = MEDIA[mediaId];
  const quality = { ...QUALITIES[qualityName], ...media.size, name: qualityName };
  await encodeInto(path.join(cacheFolder(), mediaId, qualityName), media, quality, { keepMp4: true });
}

// Into `dir` (made whole or not at all): video.mp4 unless only the HLS is
// kept, and hls/index.m3u8 with its segments.
async function encodeInto(dir, media, quality, { keepMp4 }) {
  const work = `${dir}.part-${process.pid}-${crypto.randomBytes(4).toString('hex')}`;
  fs.mkdirSync(path.join(work, 'hls'), { recursive: true });
  try {
    const mp4 = path.join(work, 'video.mp4');
    const size = `${quality.width}x${quality.height}`;
    await run([
      '-threads', '1', '-filter_threads', '1',
      '-f', 'lavfi', '-i', `color=c=${media.colour}:s=${size}:r=${FPS}:d=${media.seconds}`,
      '-f', 'lavfi', '-i', `sine=frequency=${media.tone}:sample_rate=44100:duration=${media.seconds}`,
      '-vf', videoFilter(work, media, quality),
      '-c:v', 'libx264', '-preset', 'ultrafast', '-tune', 'zerolatency', '-x264-params', 'threads=1',
      '-b:v', `${quality.videoKbps}k`, '-g', String(FPS), '-keyint_min', String(FPS), '-sc_threshold', '0',
      '-pix_fmt', 'yuv420p', '-c:a', 'aac', '-b:a', '64k', '-ac', '2',
      '-movflags', '+faststart', mp4,
    ]);
    await run([
      '-i', mp4, '-c', 'copy', '-f', 'hls', '-hls_time', '4', '-hls_playlist_type', 'vod',
      '-hls_segment_filename', path.join(work, 'hls', 'seg%03d.ts'), path.join(work, 'hls', 'index.m3u8'),
    ]);
    fs.rmSync(path.join(work, 'title.txt'));
    fs.rmSync(path.join(work, 'label.txt'));
    if (!keepMp4) fs.rmSync(mp4);
    try {
      fs.renameSync(work, dir);
    } catch (error) {
      // Another process made it meanwhile: theirs is as good.
      if (!fs.existsSync(dir)) throw error;
      fs.rmSync(work, { recursive: true, force: true });
    }
  } catch (error) {
    fs.rmSync(work, { recursive: true, force: true });
    throw error;
  }
}

const pending = new Map();

// The folder of one media id and quality (video.mp4, hls/index.m3u8, hls/segNNN.ts),
// made on first use; nothing for an unknown id or quality.
async function ensure(mediaId, qualityName) {
  if (!Object.hasOwn(MEDIA, mediaId) || !Object.hasOwn(QUALITIES, qualityName)) return null;
  if (MEDIA[mediaId].only && MEDIA[mediaId].only !== qualityName) return null;
  const dir = path.join(cacheFolder(), mediaId, qualityName);
  if (fs.existsSync(dir)) return dir;
  const key = `${mediaId}/${qualityName}`;
  if (!pending.has(key)) pending.set(key, encode(mediaId, qualityName).finally(() => pending.delete(key)));
  await pending.get(key);
  return dir;
}

// The folder of one lesson's recording (hls/index.m3u8, hls/segNNN.ts),
// made on first use; nothing for a lesson without one.
async function ensureLesson(lessonId) {
  if (!Object.hasOwn(LESSONS, lessonId)) return null;
  const dir = path.join(lessonFolder(), String(lessonId));
  if (fs.existsSync(dir)) return dir;
  const key = `lesson/${lessonId}`;
  if (!pending.has(key)) {
    const media = { ...LESSONS[lessonId], seconds: LESSON_RECORDING.seconds };
    const quality = { ...LESSON_RECORDING, name: '640×360' };
    pending.set(key, encodeInto(dir, media, quality, { keepMp4: false }).finally(() => pending.delete(key)));
  }
  await pending.get(key);
  return dir;
}

async function ensureAll() {
  for (const lessonId of Object.keys(LESSONS)) await ensureLesson(lessonId);
  for (const mediaId of Object.keys(MEDIA)) {
    for (const qualityName of Object.keys(QUALITIES)) {
      if (!MEDIA[mediaId].only || MEDIA[mediaId].only === qualityName) await ensure(mediaId, qualityName);
    }
  }
}

module.exports = { MEDIA, QUALITIES, LESSONS, LESSON_RECORDING, ensure, ensureLesson, ensureAll, cacheFolder, fontFile };

if (require.main === module) {
  ensureAll()
    .then(() => process.stdout.write(`sample media ready in ${cacheFolder()} and ${lessonFolder()}\n`))
    .catch((error) => {
      process.stderr.write(`${error.message}\n`);
      process.exit(1);
    });
}
