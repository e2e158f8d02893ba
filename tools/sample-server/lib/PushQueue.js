'use strict';
// Pushes for the running application. The control interface queues them
// (POST /_control/push) and the application's push stand-in listens on
// GET /_control/push/stream: an answer that stays open and carries one push
// payload, a JSON object, per line. Pushes queued while nobody listens wait
// for the next listener; each push reaches the listeners of the moment once.
//
// A push is either a whole payload ({"aps": {...}, "custom": "<JSON text>"})
// or a message ({"message": {"type", "title", "content", "id", "isRead",
// "versionHref"}}), which becomes the payload the product's server sends:
// the message as the "custom" JSON text and its title as the alert.

function payloadOf(body) {
  if (body && typeof body.message === 'object' && body.message !== null) {
    const message = body.message;
    return { aps: { alert: String(message.title ?? ''), badge: 1 }, custom: JSON.stringify(message) };
  }
  if (body && (typeof body.aps === 'object' || body.custom !== undefined)) return body;
  return null;
}

class PushQueue {
  constructor(log = () => {}) {
    this.log = log;
    this.listeners = new Set();
    this.clear();
  }

  // Forgets what was pushed and what waits; listeners stay.
  clear() {
    this.pending = [];
    this.sent = [];
  }

  // The payload queued, or null when the body is neither form.
  push(body) {
    const payload = payloadOf(body);
    if (!payload) return null;
    this.pending.push(payload);
    this.flush();
    return payload;
  }

  listen(req, res) {
    res.writeHead(200, { 'Content-Type': 'application/x-ndjson', 'Cache-Control': 'no-store' });
    res.flushHeaders();
    this.listeners.add(res);
    const forget = () => this.listeners.delete(res);
    req.on('close', forget);
    res.on('close', forget);
    this.log(`push listener joined (${this.listeners.size})`);
    this.flush();
  }

  flush() {
    if (this.listeners.size === 0) return;
    for (const payload of this.pending.splice(0)) {
      const line = `${JSON.stringify(payload)}\n`;
      for (const res of this.listeners) res.write(line);
      this.sent.push(payload);
      this.log('push delivered');
    }
  }

  state() {
    return { listeners: this.listeners.size, pending: this.pending, sent: this.sent };
  }

  close() {
    for (const res of this.listeners) res.end();
    this.listeners.clear();
  }
}

module.exports = { PushQueue, payloadOf };
