'use strict';
// The files the server answers from.
//
//   data/replies/<path>.json   the default reply of one path: the envelope's
//                              fields ("respCode", "respDesc", "data", ...);
//                              the path "version/update" is data/replies/version/update.json
//   data/accounts.json         the accounts the login handlers know
//   scenarios/<name>.json      sets of reply overrides: { "replies": { path: reply, ... } }
//
// Everything is read into memory at start (and again on a reset), so request
// paths are looked up in a table and never used to build a file name.
const fs = require('node:fs');
const path = require('node:path');

const ROOT = path.resolve(__dirname, '..');
// The last segment may end in one file extension: analysis pictures are
// addressed by file name ("bank/picture/table-express.png").
const NAME_PATTERN = /^[A-Za-z0-9_-]+(?:\/[A-Za-z0-9_-]+)*(?:\.[A-Za-z0-9]+)?$/;

function readJson(file) {
  try {
    return JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (error) {
    throw new Error(`${file}: ${error.message}`);
  }
}

// All *.json files under dir, keyed by their path relative to dir without ".json".
function readTree(dir) {
  const table = new Map();
  if (!fs.existsSync(dir)) return table;
  for (const entry of fs.readdirSync(dir, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile() || !entry.name.endsWith('.json')) continue;
    const file = path.join(entry.parentPath ?? entry.path, entry.name);
    const key = path.relative(dir, file).slice(0, -'.json'.length).split(path.sep).join('/');
    table.set(key, readJson(file));
  }
  return table;
}

class Fixtures {
  constructor({ dataDir = path.join(ROOT, 'data'), scenarioDir = path.join(ROOT, 'scenarios') } = {}) {
    this.dataDir = dataDir;
    this.scenarioDir = scenarioDir;
    this.reload();
  }

  reload() {
    this.replies = readTree(path.join(this.dataDir, 'replies'));
    this.scenarios = readTree(this.scenarioDir);
    const accountsFile = path.join(this.dataDir, 'accounts.json');
    this.accounts = fs.existsSync(accountsFile) ? readJson(accountsFile) : [];
  }

  // The default reply body of a path, or undefined; a fresh copy each time.
  reply(apiPath) {
    const body = this.replies.get(apiPath);
    return body === undefined ? undefined : structuredClone(body);
  }

  scenario(name) {
    const scenario = this.scenarios.get(name);
    return scenario === undefined ? undefined : structuredClone(scenario);
  }
}

module.exports = { Fixtures, NAME_PATTERN, ROOT };
