'use strict';
// The sample server: the product's API under <prefix>/qxapp_server/<path>,
// the services the product runs on hosts of their own (the question search)
// under the handler's absolute path from the root (a path starting with "/",
// outside the prefix), and a control interface for tests under /_control/.
// Replies to an absolute path are queued, recorded and answered as any path's.
//
// How a request to a path is answered, first match wins:
//   1. the next queued reply of that path (set through the control interface, used once);
//   2. the reply the loaded scenario gives that path;
//   3. the stateful handler of that path (handlers/);
//   4. the fixture file of that path (data/replies/);
//   5. an error envelope naming the unknown path.
// A queued reply may be held ("held": true) until the control interface
// releases it: a test acts on the application while its request is out,
// however long that takes, and then lets the answer go.
const crypto = require('node:crypto');
const http = require('node:http');

const { readBody, parseRequestFields } = require('./body');
const { decodeData } = require('./decode');
const { Fixtures, NAME_PATTERN } = require('./fixtures');
const { loadHandlers, routeTable } = require('./handlers');
const { render, errorEnvelope, JSON_TYPE } = require('./reply');
const { loadKeys, defaultKeysDir } = require('./rsa');
const { ControlInterface } = require('./ControlInterface');
const { PushQueue } = require('./PushQueue');
const { MediaFiles } = require('./MediaFiles');
const { LessonChat } = require('./LessonChat');
const { LiveSources } = require('../media/LiveSources');

const API_ROOT = '/qxapp_server/';
const CONTROL_ROOT = '/_control/';
// A held reply goes by itself after this long: a test that never releases it still ends.
const HELD_CEILING_MS = 300000;

function normalizePrefix(prefix) {
  const trimmed = (prefix || '').replace(/\/+$/, '');
  return trimmed === '' || trimmed.startsWith('/') ? trimmed : `/${trimmed}`;
}

class SampleServer {
  constructor({ prefix = '', keysDir = defaultKeysDir(), dataDir, scenarioDir, log = () => {} } = {}) {
    this.prefix = normalizePrefix(prefix);
    this.log = log;
    this.keys = loadKeys(keysDir);
    this.fixtures = new Fixtures({ dataDir, scenarioDir });
    this.handlers = loadHandlers();
    this.routes = routeTable(this.handlers);
    this.control = new ControlInterface(this);
    this.pushes = new PushQueue(log);
    this.media = new MediaFiles(log);
    this.chat = new LessonChat(log);
    // Live lessons' streams (handlers ask ctx.server.live.addressOf(lessonId, title)).
    this.live = new LiveSources(log);
    this.http = http.createServer((req, res) => {
      this.dispatch(req, res).catch((error) => this.fail(res, error));
    });
    // Only the client ends an idle connection. With an idle timeout of the
    // server's own, a client that was starved past it (a loaded machine)
    // sends its next request on a connection the server is closing that
    // very moment and meets a reset; a client closes its idle connections
    // on its own clock, and close() ends whatever is still open.
    this.http.keepAliveTimeout = 0;
    this.reset();
  }

  // Back to the state at start: no queued replies, no scenario, no requests, no sessions.
  reset() {
    // Replies still held belong to the requests of before: they go now.
    this.release();
    this.fixtures.reload();
    this.queued = new Map();
    this.scenario = { name: null, replies: new Map(), accounts: null };
    this.requests = [];
    this.nextRequestId = 1;
    this.state = { sessions: {}, registered: [], handlers: {} };
    this.clockOffsetMs = 0;
    this.pushes?.clear();
    this.media?.reset();
    this.chat?.reset();
    // Streams stop and their ports listen again; the control's reset waits for it.
    this.liveReset = this.live?.reset();
    for (const handler of this.handlers) this.state.handlers[handler.name] = handler.initialState?.() ?? {};
  }

  async listen(port = 0, host = '127.0.0.1') {
    const listening = await new Promise((resolve, reject) => {
      this.http.once('error', reject);
      this.http.listen(port, host, () => resolve(this.http.address().port));
    });
    // The lesson chat: Engine.IO 3 on this port, Engine.IO 4 on one of its own.
    await this.chat.attach(this.http);
    return listening;
  }

  async close() {
    this.pushes.close();
    await this.chat.close();
    this.live.close();
    this.http.closeAllConnections?.();
    return new Promise((resolve) => this.http.close(() => resolve()));
  }

  // ---- replies ------------------------------------------------------------

  queueReplies(apiPath, specs) {
    const queue = this.queued.get(apiPath) ?? [];
    queue.push(...specs);
    this.queued.set(apiPath, queue);
  }

  loadScenario(name, scenario) {
    this.scenario = {
      name,
      replies: new Map(Object.entries(scenario.replies ?? {})),
      accounts: scenario.accounts ?? null,
    };
  }

  // The known accounts, then those registered since the last reset.
  accounts() {
    return [...(this.scenario.accounts ?? this.fixtures.accounts), ...this.state.registered];
  }

  // Milliseconds since 1970 as the handlers see them: the control interface
  // can move this clock ahead (code expiry) without waiting.
  now() {
    return Date.now() + this.clockOffsetMs;
  }

  // A queued reply with "handled": true answers as the path would without the
  // queue (scenario, handler, fixture), only held back by its "delayMs": a
  // slow server whose answer still changes its state.
  async replyFor(ctx) {
    const queue = this.queued.get(ctx.path);
    if (queue?.length) {
      const next = queue.shift();
      if (!next.handled) return next;
      return { ...(await this.unqueuedReplyFor(ctx)), delayMs: next.delayMs, held: next.held };
    }
    return this.unqueuedReplyFor(ctx);
  }

  // Waits until the held reply of the path is released (or the ceiling passes).
  holdUntilReleased(apiPath) {
    return new Promise((resolve) => {
      const entry = { path: apiPath, release: resolve };
      this.held.push(entry);
      setTimeout(() => {
        this.held = this.held.filter((h) => h !== entry);
        resolve();
      }, HELD_CEILING_MS).unref();
    });
  }

  // Lets the held replies of the path go (every held reply without one), or
  // only the `count` held longest, in the order they were held: how many.
  release(apiPath, count) {
    let going = (this.held ?? []).filter((h) => apiPath === undefined || h.path === apiPath);
    if (count !== undefined) going = going.slice(0, count);
    this.held = (this.held ?? []).filter((h) => !going.includes(h));
    for (const h of going) h.release();
    return going.length;
  }

  async unqueuedReplyFor(ctx) {
    if (this.scenario.replies.has(ctx.path)) return structuredClone(this.scenario.replies.get(ctx.path));
    const handler = this.routes.get(ctx.path);
    const handled = handler ? await handler.handle({ ...ctx, state: this.state.handlers[handler.name] }) : undefined;
    if (handled !== undefined) return handled;
    const body = this.fixtures.reply(ctx.path);
    if (body !== undefined) return { body };
    return { body: errorEnvelope(404, `示例服务器没有这个接口: ${ctx.path}`) };
  }

  // ---- sessions -----------------------------------------------------------

  // The login token record the client keeps and sends back as the userToken header.
  createSession(uid) {
    const time = String(Date.now());
    const token = crypto.randomBytes(16).toString('hex');
    const sign = crypto.createHash('md5').update(`${uid}:${token}:${time}`).digest('hex');
    this.state.sessions[token] = { uid: String(uid), createdAt: time };
    return { time, token, uid: String(uid), sign, rm: '0' };
  }

  // The session a request's userToken header names, or null.
  sessionFor(headers) {
    try {
      const record = JSON.parse(headers.usertoken ?? '');
      const session = this.state.sessions[record?.token];
      return session && session.uid === String(record.uid) ? { ...session, token: record.token } : null;
    } catch {
      return null;
    }
  }

  // ---- HTTP ---------------------------------------------------------------

  async dispatch(req, res) {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname.startsWith(CONTROL_ROOT)) return this.control.handle(req, res, url);
    if (this.isServicePath(url.pathname)) {
      // Pages at the web site's root are read with GET.
      if (req.method !== 'POST' && req.method !== 'GET') {
        return this.send(res, render({ status: 405, body: errorEnvelope(405, `method ${req.method}`) }, {}));
      }
      return this.answerApi(req, res, url, url.pathname);
    }
    const root = this.prefix + API_ROOT;
    if (!url.pathname.startsWith(root)) {
      return this.send(res, render({ status: 404, body: errorEnvelope(404, `not found: ${url.pathname}`) }, {}));
    }
    // Test videos are files, streamed with byte ranges (lib/MediaFiles.js).
    const rawPath = url.pathname.slice(root.length);
    if (MediaFiles.handles(rawPath)) return this.media.serve(req, res, rawPath);
    if (req.method !== 'POST' && req.method !== 'GET') {
      return this.send(res, render({ status: 405, body: errorEnvelope(405, `method ${req.method}`) }, {}));
    }
    let apiPath;
    try {
      apiPath = decodeURIComponent(url.pathname.slice(root.length));
    } catch {
      apiPath = url.pathname.slice(root.length);
    }
    return this.answerApi(req, res, url, apiPath);
  }

  // A path a handler serves from the host's root rather than under the API.
  isServicePath(pathname) {
    return pathname.startsWith('/') && this.routes.has(pathname);
  }

  async answerApi(req, res, url, apiPath) {
    const body = await readBody(req);
    const { fields, files } = await parseRequestFields(req.headers['content-type'], body, url.search);
    const decoded = decodeData(apiPath, fields, this.keys);
    const record = {
      id: this.nextRequestId++,
      // When it came and when its answer went (ms since 1970): tests read the
      // order of requests and replies from these, never from their own clock.
      receivedAt: Date.now(),
      method: req.method,
      path: apiPath,
      url: req.url,
      headers: { ...req.headers },
      contentType: req.headers['content-type'] ?? null,
      fields,
      files,
      ...decoded,
    };
    this.requests.push(record);
    this.log(`${req.method} ${apiPath}${decoded.encrypted ? ' (encrypted)' : ''}${decoded.error ? ` [${decoded.error}]` : ''}`);

    const known = NAME_PATTERN.test(apiPath) || this.isServicePath(apiPath);
    const ctx = {
      path: apiPath,
      params: decoded.data ?? (fields.data === undefined ? fields : null),
      fields,
      files,
      headers: req.headers,
      request: record,
      server: this,
      accounts: this.accounts(),
      session: () => this.sessionFor(req.headers),
      fixture: () => this.fixtures.reply(apiPath),
    };
    let plan;
    if (!known) plan = { body: errorEnvelope(404, `示例服务器没有这个接口: ${apiPath}`) };
    else if (decoded.encrypted && decoded.error) plan = { body: errorEnvelope(400, `请求数据无法解密: ${decoded.error}`) };
    else plan = await this.replyFor(ctx);
    const out = render(plan, { apiPath, encrypted: decoded.encrypted, clientPublicKey: this.keys.clientPublicKey });
    record.replyStatus = out.status;
    if (plan.held) await this.holdUntilReleased(apiPath);
    await this.send(res, out);
    record.answeredAt = Date.now();
  }

  async send(res, { status, headers, payload, delayMs = 0 }) {
    if (delayMs > 0) await new Promise((resolve) => setTimeout(resolve, delayMs));
    // The client may have given up while the reply was held back.
    if (res.writableEnded || res.destroyed || !res.socket || res.socket.destroyed) return;
    res.writeHead(status, { ...headers, 'Content-Length': payload.length });
    res.end(payload);
  }

  fail(res, error) {
    this.log(`error: ${error.stack || error}`);
    if (res.headersSent || res.destroyed) return;
    const payload = Buffer.from(JSON.stringify(errorEnvelope(500, String(error.message || error))));
    res.writeHead(500, { 'Content-Type': JSON_TYPE, 'Content-Length': payload.length });
    res.end(payload);
  }
}

module.exports = { SampleServer };
