#!/usr/bin/env node
'use strict';
// Draws the bank's pictures (figure questions, material tables and the chart)
// into pictures/<name>.png from their SVG. Run it after changing a picture's
// figures; the PNGs are checked in, so the server needs nothing at run time.
// Needs ImageMagick's `convert` (with its SVG delegate) and a CJK font.
//
//   node tools/sample-server/bank/render-pictures.js
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { SVGS } = require('./index');

const out = path.join(__dirname, 'pictures');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'bank-pictures-'));
try {
  for (const [name, svg] of Object.entries(SVGS)) {
    const source = path.join(work, `${name}.svg`);
    fs.writeFileSync(source, svg);
    // 8-bit palette PNGs keep the checked-in files small.
    execFileSync('convert', ['-background', 'white', source, '-flatten', '-colors', '64', '-strip',
      `PNG8:${path.join(out, `${name}.png`)}`]);
  }
  process.stdout.write(`${Object.keys(SVGS).length} pictures in ${out}\n`);
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
