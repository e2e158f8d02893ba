'use strict';
// Stateful handlers: every file in handlers/ exports
//   paths          the request paths it answers
//   initialState() its own slice of the server's state (optional)
//   handle(ctx)    a reply description, or undefined to answer from the fixture
// Adding a flow that needs state is adding one file there.
const fs = require('node:fs');
const path = require('node:path');

const HANDLER_DIR = path.resolve(__dirname, '..', 'handlers');

function loadHandlers(dir = HANDLER_DIR) {
  const handlers = [];
  for (const file of fs.readdirSync(dir).filter((name) => name.endsWith('.js')).sort()) {
    const handler = require(path.join(dir, file));
    if (!Array.isArray(handler.paths) || typeof handler.handle !== 'function') {
      throw new Error(`handlers/${file} must export paths and handle(ctx)`);
    }
    handlers.push({ name: path.basename(file, '.js'), ...handler });
  }
  return handlers;
}

// path -> handler, failing on two handlers claiming one path.
function routeTable(handlers) {
  const table = new Map();
  for (const handler of handlers) {
    for (const apiPath of handler.paths) {
      if (table.has(apiPath)) {
        throw new Error(`path ${apiPath} claimed by handlers ${table.get(apiPath).name} and ${handler.name}`);
      }
      table.set(apiPath, handler);
    }
  }
  return table;
}

module.exports = { loadHandlers, routeTable };
