'use strict';
// The live lessons' chat: two Socket.IO peers sharing one set of lesson rooms.
//   - socket.io 2.5.1 (Engine.IO 3) on the sample server's own port at /socket.io/;
//   - socket.io 4 (Engine.IO 4, the npm alias "socket.io-v4") on a second
//     loopback port, which GET /_control/chat names as "eio4Port".
// Every payload is a list of one JSON text, as the application's chat speaks it.
//
// The room: "login" → "login:success"; "room:enter" → "room:enter:notify"
// {"respCode":"000"}, "room:last:message" (the 3 newest, newest first, and
// "size" 12 older ones), "room:size" 35; "room:message" is stamped with the
// sender's login and "createTime" and sent to everyone in the room;
// "heartbeat" and "room:leave" are noted. While anyone is in a room, a
// scripted classroom goes on in it every few seconds.
//
// Control (POST /_control/chat, one or more keys):
//   {"push": {content, fromNickName, fromType, fromUserId, roomId}}  a message now, stamped
//   {"size": n}                        "room:size" n to every room
//   {"end": true}                      "room:lesson:end" to every room
//   {"drop": userId | "all"}           the server disconnects those clients
//   {"forget": userId | "all"}         the server forgets their sessions silently (their next request gets 400)
//   {"refuseLogin": bool}, {"refuseEntry": bool}    "login:failed" / "room:enter:notify" {"respCode":"001"}
//   {"send": {event, item, userId}}    an event with exactly that item (a non-JSON text, an object …)
//   {"stall": bool}                    hold every long-poll GET until un-stalled
//   {"holdHandshakes": bool}           open the sessions asked for at once but hold their answers
//                                      until un-held (a client that goes meanwhile must still close)
//   {"script": bool | ms}              the scripted classroom off, on, or on at that interval
//   {"ping": {interval, timeout}}      Engine.IO ping times (ms) for sessions opened from now on
//   {"flood": {count, ms, roomId}}     a flood of chat: count stamped messages ("刷屏第N条：…") said
//                                      in the room (every room someone is in when no roomId),
//                                      spread evenly over ms (2600 by default); "flood" in the
//                                      state says when it began and ended and its last text
//   {"dropAfterLogin": bool}           a client that logs in is disconnected instead of answered
//   {"cutHandshakes": bool}            a request that would open an Engine.IO session has its
//                                      connection cut before the peer reads it
// GET /_control/chat: each client's events (login, entries, heartbeat times, messages, leaves, …),
// and the Engine.IO sessions open on each peer ("sessions") and handshakes held ("heldHandshakes").

const http = require('node:http');

const DEFAULT_SIZE = 35;
const OLDER_MESSAGES = 12;
const SCRIPT_INTERVAL_MS = 4000;
const DEFAULT_PING = { interval: 25000, timeout: 20000 };

const TEACHER = { fromUserId: 't-1001', fromNickName: '陈立新', fromType: '2', fromIconName: 'teacher_chen' };
const ASSISTANT = { fromUserId: 't-1002', fromNickName: '助教小周', fromType: '3', fromIconName: 'assistant_zhou' };
const student = (id, name) => ({ fromUserId: `s-${id}`, fromNickName: name, fromType: '1', fromIconName: '' });

// What was said before anyone entered: the older 12 and the newest 3.
const EARLIER = [
  [student(2001, '王小明'), '老师好'],
  [student(2002, '李思雨'), '老师好！'],
  [TEACHER, '同学们好，我们七点半准时开始。'],
  [ASSISTANT, '今天的讲义在课程资料里，可以先下载。'],
  [student(2003, '张浩'), '讲义下好了'],
  [student(2004, '刘佳'), '上节课的作业什么时候讲？'],
  [ASSISTANT, '作业下课前会留十分钟讲。'],
  [TEACHER, '今天讲第3讲：工程问题的三种解法。'],
  [student(2005, '赵磊'), '工程问题每次都算不对'],
  [TEACHER, '别着急，今天讲完你就有套路了。'],
  [student(2006, '孙倩'), '声音清楚'],
  [student(2001, '王小明'), '画面也清楚'],
  [TEACHER, '先看一道例题：甲单独做12天完成，乙单独做15天完成。'],
  [TEACHER, '两人合作，需要几天？大家先自己算一下。'],
  [student(2002, '李思雨'), '6天多一点？'],
];

// The classroom that goes on while someone is in the room.
const SCRIPT = [
  [TEACHER, '第一种解法：赋值法。把工作总量设为12和15的最小公倍数60。'],
  [TEACHER, '那么甲每天做5，乙每天做4，合作每天做9。'],
  [student(2003, '张浩'), '老师，总量一定要取最小公倍数吗？'],
  [TEACHER, '不一定，取公倍数是为了避免分数，计算快。'],
  [TEACHER, '听懂的同学扣1。'],
  [student(2001, '王小明'), '1'],
  [student(2006, '孙倩'), '1'],
  [student(2004, '刘佳'), '1'],
  [TEACHER, '第二种解法：比例法。总量相同时，效率之比等于时间的反比。'],
  [student(2005, '赵磊'), '效率比是15比12，也就是5比4对吧？'],
  [TEACHER, '对，赵磊说得很好。'],
  [ASSISTANT, '有问题的同学可以直接在聊天区提问，老师会挑着回答。'],
  [TEACHER, '第三种解法：方程法。条件复杂、有人中途离开的题，设未知数最稳。'],
  [student(2002, '李思雨'), '中途离开的题能再举个例子吗？'],
  [TEACHER, '甲先做3天后离开，剩下的乙做完，乙一共做了几天？设乙做x天，5×3+4x=60。'],
  [student(2003, '张浩'), 'x等于11.25'],
  [TEACHER, '算对了。三种方法都掌握了吗？掌握了扣1。'],
  [student(2006, '孙倩'), '1'],
  [student(2001, '王小明'), '1'],
  [ASSISTANT, '课后作业是讲义第7到12题，回放下课后两小时内上传。'],
];

const roomName = (roomId) => `lesson:${roomId}`;

function readItem(item) {
  if (typeof item !== 'string') return null;
  try {
    const value = JSON.parse(item);
    return value !== null && typeof value === 'object' && !Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}

class LessonChat {
  constructor(log = () => {}) {
    this.log = log;
    this.peers = [];
    this.v4Server = null;
    this.eio4Port = 0;
    this.reset();
  }

  // Socket.IO 2 on the main server, Socket.IO 4 on a port of its own.
  async attach(httpServer) {
    const SocketIO2 = require('socket.io');
    const io2 = SocketIO2(httpServer, { path: '/socket.io', serveClient: false, cookie: false });
    this.peers.push({ name: 'eio3', io: io2, eio: io2.eio, httpServer });
    const { Server } = require('socket.io-v4');
    this.v4Server = http.createServer();
    const io4 = new Server(this.v4Server, { path: '/socket.io', serveClient: false });
    this.peers.push({ name: 'eio4', io: io4, eio: io4.engine, httpServer: this.v4Server });
    for (const peer of this.peers) {
      this.holdPollsWhileStalled(peer.httpServer);
      peer.io.on('connection', (socket) => this.connected(peer, socket));
    }
    this.setPing(DEFAULT_PING);
    this.eio4Port = await new Promise((resolve, reject) => {
      this.v4Server.once('error', reject);
      this.v4Server.listen(0, '127.0.0.1', () => resolve(this.v4Server.address().port));
    });
    return this.eio4Port;
  }

  close() {
    this.stopScript();
    this.stopFlood();
    this.releaseStalled();
    this.releaseHandshakes();
    this.endSessions();
    this.v4Server?.closeAllConnections?.();
    return new Promise((resolve) => (this.v4Server ? this.v4Server.close(() => resolve()) : resolve()));
  }

  reset() {
    for (const socket of [...(this.sockets?.values() ?? [])]) socket.disconnect(true);
    this.endSessions();
    this.stopScript();
    this.sockets = new Map();  // client number → socket
    this.clients = [];         // the event log, one entry per connection
    this.size = DEFAULT_SIZE;
    this.refuseLogin = false;
    this.refuseEntry = false;
    this.scriptInterval = SCRIPT_INTERVAL_MS;
    this.scriptOn = true;
    this.scriptStep = 0;
    this.history = new Map();  // roomId → messages, oldest first
    this.releaseStalled();
    this.stalled = false;
    this.releaseHandshakes();
    this.holdingHandshakes = false;
    this.stopFlood();
    this.flood = null;
    this.dropAfterLogin = false;
    this.cuttingHandshakes = false;
    if (this.peers?.length) this.setPing(DEFAULT_PING);
  }

  // Ends every Engine.IO session at once. A polite close waits for the
  // client's next poll to carry it, and keeps the session's timers (and a
  // process that wants to exit) alive until the ping time-out when none comes.
  endSessions() {
    for (const { eio } of this.peers ?? []) {
      for (const session of Object.values(eio.clients)) {
        // A polling transport would otherwise wait 30 s for a last poll to say goodbye on.
        if (session.transport) session.transport.closeTimeout = 0;
        session.onClose('forced close');
      }
    }
  }

  // ---- the room -----------------------------------------------------------

  connected(peer, socket) {
    const record = {
      client: this.clients.length + 1,
      peer: peer.name,
      sid: socket.conn.id,
      connectedAt: Date.now(),
      login: null,
      logins: 0,
      entries: [],
      heartbeats: [],
      messages: [],
      leaves: [],
      events: [],
      enginePings: 0,  // Engine.IO ping/pong exchanges, whichever side pings
      disconnectedAt: null,
      reason: null,
    };
    this.clients.push(record);
    this.sockets.set(record.client, socket);
    socket.record = record;
    socket.conn.on('heartbeat', () => (record.enginePings += 1));
    const on = (event, handler) =>
      socket.on(event, (...items) => {
        record.events.push({ event, items, at: Date.now() });
        handler(items[0]);
      });
    on('login', (item) => this.login(socket, item));
    on('room:enter', (item) => this.enter(socket, item));
    on('room:message', (item) => this.message(socket, item));
    on('room:leave', () => this.leave(socket));
    on('heartbeat', () => record.heartbeats.push(Date.now()));
    socket.on('disconnect', (reason) => {
      record.disconnectedAt = Date.now();
      record.reason = reason;
      this.sockets.delete(record.client);
      if (!this.anyoneInside()) this.stopScript();
    });
  }

  login(socket, item) {
    const login = readItem(item);
    socket.record.logins += 1;
    if (this.dropAfterLogin) {
      socket.disconnect(true);
      return;
    }
    if (!login || this.refuseLogin) {
      socket.emit('login:failed', JSON.stringify({ respCode: '001', respDesc: '登录聊天室失败' }));
      return;
    }
    socket.record.login = login;
    socket.emit('login:success', JSON.stringify({ respCode: '000', respDesc: '登录成功' }));
  }

  enter(socket, item) {
    const roomId = readItem(item)?.roomId;
    const refused = this.refuseEntry || !socket.record.login || roomId === undefined;
    socket.record.entries.push({ roomId: roomId ?? null, at: Date.now(), respCode: refused ? '001' : '000' });
    if (refused) {
      socket.emit('room:enter:notify', JSON.stringify({ respCode: '001', respDesc: '进入教室失败' }));
      return;
    }
    socket.roomId = roomId;
    socket.join(roomName(roomId));
    socket.emit('room:enter:notify', JSON.stringify({ respCode: '000', respDesc: '进入教室成功' }));
    const newest = this.historyOf(roomId).slice(-3).reverse();
    socket.emit('room:last:message', JSON.stringify({ data: newest, size: OLDER_MESSAGES }));
    socket.emit('room:size', JSON.stringify({ size: this.size }));
    this.startScript();
  }

  message(socket, item) {
    const sent = readItem(item);
    const login = socket.record.login;
    if (!sent || !login || socket.roomId === undefined) return;
    socket.record.messages.push(String(sent.content ?? ''));
    this.say(socket.roomId, {
      fromUserId: String(login.userId ?? ''),
      fromNickName: String(login.nickName ?? ''),
      fromType: String(login.type ?? '1'),
      fromIconName: String(login.iconName ?? ''),
      content: String(sent.content ?? ''),
      contentType: Number(sent.contentType ?? 1),
    });
  }

  leave(socket) {
    socket.record.leaves.push(Date.now());
    if (socket.roomId !== undefined) socket.leave(roomName(socket.roomId));
    socket.roomId = undefined;
  }

  // A stamped message to everyone in the room, on both peers; kept as history.
  say(roomId, message) {
    const stamped = { ...message, createTime: Date.now() };
    this.historyOf(roomId).push(stamped);
    const text = JSON.stringify(stamped);
    for (const peer of this.peers) peer.io.to(roomName(roomId)).emit('room:message', text);
    return stamped;
  }

  historyOf(roomId) {
    const key = String(roomId);
    if (!this.history.has(key)) {
      const start = Date.now() - EARLIER.length * 60000;
      this.history.set(key, EARLIER.map(([who, content], i) => ({ ...who, content, contentType: 1, createTime: start + i * 60000 })));
    }
    return this.history.get(key);
  }

  // Rooms someone is in now.
  liveRooms() {
    const rooms = new Set();
    for (const socket of this.sockets.values()) if (socket.roomId !== undefined) rooms.add(String(socket.roomId));
    return [...rooms];
  }

  anyoneInside() {
    return this.liveRooms().length > 0;
  }

  toEveryRoom(event, item) {
    for (const roomId of this.liveRooms()) {
      for (const peer of this.peers) peer.io.to(roomName(roomId)).emit(event, item);
    }
  }

  // ---- the scripted classroom ----------------------------------------------

  startScript() {
    if (!this.scriptOn || this.scriptTimer) return;
    this.scriptTimer = setInterval(() => {
      const rooms = this.liveRooms();
      if (rooms.length === 0) return this.stopScript();
      const [who, content] = SCRIPT[this.scriptStep % SCRIPT.length];
      this.scriptStep += 1;
      for (const roomId of rooms) this.say(roomId, { ...who, content, contentType: 1 });
    }, this.scriptInterval);
    this.scriptTimer.unref();
  }

  stopScript() {
    if (this.scriptTimer) clearInterval(this.scriptTimer);
    this.scriptTimer = null;
  }

  // ---- a flood of messages ----------------------------------------------------

  startFlood({ count = 10000, ms = 2600, roomId } = {}) {
    this.stopFlood();
    const rooms = roomId !== undefined ? [String(roomId)] : this.liveRooms();
    const total = Math.max(1, Number(count));
    const span = Math.max(1, Number(ms));
    const flood = { count: total, rooms, startedAt: Date.now(), endedAt: null, sent: 0, lastText: null };
    this.flood = flood;
    const senders = [student(3001, '刷屏的同学'), student(3002, '路过'), ASSISTANT];
    const tick = () => {
      const due = Math.min(total, Math.ceil((total * (Date.now() - flood.startedAt + 1)) / span));
      while (flood.sent < due) {
        flood.sent += 1;
        const text = `刷屏第${flood.sent}条：工程问题的赋值法`;
        const who = senders[flood.sent % senders.length];
        for (const room of rooms) this.say(room, { ...who, content: text, contentType: 1 });
        flood.lastText = text;
      }
      if (flood.sent >= total) {
        flood.endedAt = Date.now();
        this.stopFlood();
      }
    };
    this.floodTimer = setInterval(tick, 5);
    tick();
  }

  stopFlood() {
    if (this.floodTimer) clearInterval(this.floodTimer);
    this.floodTimer = null;
  }

  // ---- stalled polls ---------------------------------------------------------

  // Puts a gate before the peer's own request listener: while stalled, a
  // long-poll GET of an open session waits here and reaches the peer later.
  holdPollsWhileStalled(httpServer) {
    const listeners = httpServer.listeners('request').slice();
    httpServer.removeAllListeners('request');
    httpServer.on('request', (req, res) => {
      const isPoll = req.method === 'GET' && req.url.startsWith('/socket.io/') && /[?&]sid=/.test(req.url);
      if (this.stalled && isPoll) {
        this.held.push({ httpServer, listeners, req, res });
        return;
      }
      const isHandshake = req.method === 'GET' && req.url.startsWith('/socket.io/') && !/[?&]sid=/.test(req.url);
      if (this.cuttingHandshakes && isHandshake) {
        req.socket.destroy();
        return;
      }
      if (this.holdingHandshakes && isHandshake) this.holdAnswer(res);
      for (const listener of listeners) listener.call(httpServer, req, res);
    });
  }

  releaseStalled() {
    const held = this.held ?? [];
    this.held = [];
    for (const { httpServer, listeners, req, res } of held) {
      if (res.destroyed || req.destroyed) continue;
      for (const listener of listeners) listener.call(httpServer, req, res);
    }
  }

  // The peer handles the request (its session exists from now on) but what
  // it writes waits: as when an answer is still on its way to a client.
  holdAnswer(res) {
    const held = { res, calls: [] };
    for (const name of ['writeHead', 'write', 'end']) {
      const original = res[name];
      res[name] = (...args) => {
        if (this.heldAnswers.includes(held)) held.calls.push([original, args]);
        else original.apply(res, args);
        return res;
      };
    }
    this.heldAnswers.push(held);
  }

  releaseHandshakes() {
    const held = this.heldAnswers ?? [];
    this.heldAnswers = [];
    for (const { res, calls } of held) {
      if (res.destroyed) continue;
      for (const [original, args] of calls) original.apply(res, args);
    }
  }

  setPing({ interval, timeout }) {
    for (const { eio } of this.peers) {
      // Engine.IO 3 reads its own fields, Engine.IO 4+ its options.
      eio.pingInterval = interval;
      eio.pingTimeout = timeout;
      if (eio.opts) Object.assign(eio.opts, { pingInterval: interval, pingTimeout: timeout });
    }
  }

  // ---- control ----------------------------------------------------------------

  socketsOf(userId) {
    return [...this.sockets.values()].filter((s) => userId === 'all' || String(s.record.login?.userId) === String(userId));
  }

  control(body) {
    const answer = { ok: true };
    if (body.ping) this.setPing({ ...DEFAULT_PING, ...body.ping });
    if (body.refuseLogin !== undefined) this.refuseLogin = Boolean(body.refuseLogin);
    if (body.refuseEntry !== undefined) this.refuseEntry = Boolean(body.refuseEntry);
    if (body.script !== undefined) {
      this.stopScript();
      this.scriptOn = body.script !== false;
      if (typeof body.script === 'number' && body.script > 0) this.scriptInterval = body.script;
      if (this.scriptOn && this.anyoneInside()) this.startScript();
    }
    if (body.stall !== undefined) {
      this.stalled = Boolean(body.stall);
      if (!this.stalled) this.releaseStalled();
    }
    if (body.holdHandshakes !== undefined) {
      this.holdingHandshakes = Boolean(body.holdHandshakes);
      if (!this.holdingHandshakes) this.releaseHandshakes();
    }
    if (body.size !== undefined) {
      this.size = Number(body.size);
      this.toEveryRoom('room:size', JSON.stringify({ size: this.size }));
    }
    if (body.push) {
      const { roomId, ...given } = body.push;
      const message = { ...TEACHER, contentType: 1, ...given };
      const rooms = roomId !== undefined ? [String(roomId)] : this.liveRooms();
      answer.messages = rooms.map((room) => this.say(room, message));
    }
    if (body.send) {
      const { event, item, userId = 'all' } = body.send;
      for (const socket of this.socketsOf(userId)) socket.emit(event, item);
    }
    if (body.end) this.toEveryRoom('room:lesson:end', '{}');
    if (body.flood) this.startFlood(body.flood);
    if (body.dropAfterLogin !== undefined) this.dropAfterLogin = Boolean(body.dropAfterLogin);
    if (body.cutHandshakes !== undefined) this.cuttingHandshakes = Boolean(body.cutHandshakes);
    if (body.drop !== undefined) for (const socket of this.socketsOf(body.drop)) socket.disconnect(true);
    if (body.forget !== undefined) {
      for (const socket of this.socketsOf(body.forget)) {
        const peer = this.peers.find((p) => p.name === socket.record.peer);
        delete peer.eio.clients[socket.conn.id];
      }
    }
    return answer;
  }

  state() {
    return {
      eio4Port: this.eio4Port,
      size: this.size,
      refuseLogin: this.refuseLogin,
      refuseEntry: this.refuseEntry,
      stalled: this.stalled,
      heldHandshakes: (this.heldAnswers ?? []).filter(({ calls }) => calls.length > 0).length,
      sessions: Object.fromEntries(this.peers.map(({ name, eio }) => [name, Object.keys(eio.clients).length])),
      script: this.scriptOn ? this.scriptInterval : false,
      flood: this.flood && { ...this.flood },
      dropAfterLogin: this.dropAfterLogin,
      cutHandshakes: this.cuttingHandshakes,
      rooms: this.liveRooms(),
      clients: this.clients,
    };
  }
}

module.exports = { LessonChat };
