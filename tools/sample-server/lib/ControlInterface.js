'use strict';
// The control interface tests drive the server through, under /_control/.
// Bodies are JSON; every answer is JSON.
//
//   POST   /_control/reset                  everything back to the start
//   POST   /_control/scenario  {name}       load scenarios/<name>.json
//                              {replies, accounts}   or an inline scenario
//   POST   /_control/reply     {path, reply} | {path, replies: [...]}
//                                           queue the next reply(s) of a path
//   POST   /_control/release   {path}       answer the replies held ("held": true) of
//                                           a path, or every held reply without one
//                              {path, count}  only the count held longest
//   GET    /_control/requests[?path=p]      the requests received, oldest first
//   DELETE /_control/requests               forget them
//   GET    /_control/state                  sessions and handler state
//   POST   /_control/clock     {advance}    move the handlers' clock ahead by seconds
//   GET    /_control/health                 {"ok": true}
//   POST   /_control/push      {message} | {aps, custom}
//                                           push into the running application (lib/PushQueue.js)
//   GET    /_control/push                   listeners, pushes waiting and delivered
//   GET    /_control/push/stream            the application's push line (stays open)
//   POST   /_control/media     {throttle} | {fail} | {cut} | {clear}
//                                           shape the test videos' answers (lib/MediaFiles.js)
//   GET    /_control/media                  that shaping and the media requests served
//   POST   /_control/chat      {...}        drive the lesson chat (lib/LessonChat.js)
//   GET    /_control/chat                   its state and each chat client's events
//   POST   /_control/live      {lessonId, action: stall|end|refuse|resume}
//                                           shape a live lesson's stream (media/LiveSources.js)
//   GET    /_control/live                   the live sources: address, mode, viewers
//   POST   /_control/<handler>  {...}        a handler's own operations, for a handler
//                                           that exports control(body, {server, state})
//                                           (onlineexam: publish a score, shape the next hand-in)
const { readBody } = require('./body');
const { NAME_PATTERN } = require('./fixtures');

class ControlError extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

function parseJsonBody(buffer) {
  if (buffer.length === 0) return {};
  try {
    return JSON.parse(buffer.toString('utf8'));
  } catch (error) {
    throw new ControlError(400, `body is not JSON: ${error.message}`);
  }
}

function requirePath(body) {
  if (typeof body.path !== 'string' || body.path === '') throw new ControlError(400, 'missing "path"');
  return body.path;
}

function isObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

class ControlInterface {
  constructor(server) {
    this.server = server;
    this.routes = {
      'POST reset': async () => {
        this.server.reset();
        await this.server.liveReset;
        return { ok: true };
      },
      'POST scenario': (body) => this.loadScenario(body),
      'POST reply': (body) => this.queueReplies(body),
      'POST release': (body) => this.releaseHeld(body),
      'GET requests': (_body, url) => ({ requests: this.requests(url.searchParams.get('path')) }),
      'DELETE requests': () => {
        this.server.requests = [];
        return { ok: true };
      },
      'GET state': () => this.server.state,
      'POST clock': (body) => this.advanceClock(body),
      'GET health': () => ({ ok: true }),
      'POST push': (body) => this.queuePush(body),
      'GET push': () => this.server.pushes.state(),
      'POST media': (body) => this.shapeMedia(body),
      'GET media': () => ({ ...this.server.media.control({}), served: this.server.media.served }),
      'POST chat': (body) => this.server.chat.control(body),
      'GET chat': () => this.server.chat.state(),
      'POST live': (body) => this.shapeLive(body),
      'GET live': () => this.server.live.state(),
    };
    for (const handler of this.server.handlers.filter((h) => typeof h.control === 'function')) {
      this.routes[`POST ${handler.name}`] ??= (body) => handler.control(body, {
        server: this.server, state: this.server.state.handlers[handler.name],
      });
    }
  }

  async handle(req, res, url) {
    let status = 200;
    let answer;
    if (req.method === 'GET' && url.pathname === '/_control/push/stream') {
      this.server.pushes.listen(req, res);
      return;
    }
    try {
      const route = this.routes[`${req.method} ${url.pathname.slice('/_control/'.length)}`];
      if (!route) throw new ControlError(404, `no control operation ${req.method} ${url.pathname}`);
      answer = await route(parseJsonBody(await readBody(req)), url);
    } catch (error) {
      status = error.status ?? 500;
      answer = { error: error.message };
    }
    const payload = Buffer.from(JSON.stringify(answer));
    res.writeHead(status, { 'Content-Type': 'application/json', 'Content-Length': payload.length });
    res.end(payload);
  }

  loadScenario(body) {
    if (typeof body.name === 'string' && !isObject(body.replies)) {
      const scenario = NAME_PATTERN.test(body.name) ? this.server.fixtures.scenario(body.name) : undefined;
      if (!scenario) throw new ControlError(404, `no scenario ${body.name}`);
      this.server.loadScenario(body.name, scenario);
    } else {
      if (body.replies !== undefined && !isObject(body.replies)) throw new ControlError(400, '"replies" must be an object');
      this.server.loadScenario(body.name ?? null, body);
    }
    return { ok: true, scenario: this.server.scenario.name };
  }

  queueReplies(body) {
    const apiPath = requirePath(body);
    const specs = body.replies ?? (body.reply !== undefined ? [body.reply] : null);
    if (!Array.isArray(specs) || !specs.every(isObject)) {
      throw new ControlError(400, 'give "reply" (an object) or "replies" (an array of objects)');
    }
    this.server.queueReplies(apiPath, specs);
    return { ok: true, queued: this.server.queued.get(apiPath).length };
  }

  releaseHeld(body) {
    if (body.path !== undefined && (typeof body.path !== 'string' || body.path === '')) {
      throw new ControlError(400, '"path" is a path, or left out for every held reply');
    }
    if (body.count !== undefined && !(Number.isInteger(body.count) && body.count > 0)) {
      throw new ControlError(400, '"count" is a whole number above 0, or left out for all');
    }
    return { ok: true, released: this.server.release(body.path, body.count) };
  }

  queuePush(body) {
    const payload = this.server.pushes.push(body);
    if (!payload) throw new ControlError(400, 'give "message" (an object) or a payload with "aps" or "custom"');
    return { ok: true, payload, listeners: this.server.pushes.listeners.size };
  }

  advanceClock(body) {
    if (typeof body.advance !== 'number' || !(body.advance >= 0)) throw new ControlError(400, 'give "advance" in seconds');
    this.server.clockOffsetMs += body.advance * 1000;
    return { ok: true, now: this.server.now() };
  }

  shapeMedia(body) {
    try {
      return this.server.media.control(body);
    } catch (error) {
      throw new ControlError(400, error.message);
    }
  }

  async shapeLive(body) {
    try {
      return await this.server.live.control(body);
    } catch (error) {
      throw new ControlError(400, error.message);
    }
  }

  requests(apiPath) {
    return apiPath === null ? this.server.requests : this.server.requests.filter((r) => r.path === apiPath);
  }
}

module.exports = { ControlInterface };
