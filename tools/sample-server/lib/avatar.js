'use strict';
// Avatar pictures drawn on demand: a round badge in a colour of its own with
// a light head-and-shoulders figure, as a PNG (96 × 96, RGBA, smooth edges),
// so the sample comments and teachers show faces of the server's own.
const zlib = require('node:zlib');

const SIZE = 96;
const COLOURS = [[35, 172, 196], [230, 126, 34], [142, 68, 173], [39, 174, 96], [192, 57, 43], [52, 73, 94]];

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// Coverage of a pixel by a shape, sampled 4 × 4.
function coverage(px, py, inside) {
  let hits = 0;
  for (let i = 0; i < 4; i += 1) {
    for (let j = 0; j < 4; j += 1) if (inside((px + (i + 0.5) / 4) / SIZE, (py + (j + 0.5) / 4) / SIZE)) hits += 1;
  }
  return hits / 16;
}

const disc = (cx, cy, r) => (x, y) => (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
const badge = disc(0.5, 0.5, 0.5);
const head = disc(0.5, 0.4, 0.17);
const shoulders = (x, y) => disc(0.5, 0.95, 0.33)(x, y) && badge(x, y);

function avatarPng(seed) {
  const [r, g, b] = COLOURS[Math.abs(Number(seed) || 0) % COLOURS.length];
  const rows = [];
  for (let py = 0; py < SIZE; py += 1) {
    const row = Buffer.alloc(1 + SIZE * 4);
    for (let px = 0; px < SIZE; px += 1) {
      const alpha = coverage(px, py, badge);
      const light = coverage(px, py, (x, y) => head(x, y) || shoulders(x, y));
      const mix = (c) => Math.round(c + (255 - c) * 0.85 * light);
      row.set([mix(r), mix(g), mix(b), Math.round(alpha * 255)], 1 + px * 4);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(SIZE, 0);
  header.writeUInt32BE(SIZE, 4);
  header.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

module.exports = { avatarPng };
