'use strict';
// Turning a reply description into bytes on the wire.
//
// A reply description (from a fixture, a scenario, a handler or the control
// interface) is an object with any of:
//   body         the envelope's fields; completed with "respCode" "000",
//                "respDesc" and, for a success, a cache token under both
//                "cacheToken" and "caheToken"
//   json         any JSON value, sent exactly as given (no envelope)
//   raw          a text sent exactly as given; rawBase64 for bytes
//   status       HTTP status, 200 by default
//   contentType  "application/json;charset=UTF-8" by default
//   headers      extra headers: { name: text or [texts] } (Set-Cookie, ...)
//   delayMs      wait this long before answering
//   encrypt      true / false: whether "data" is encrypted for the client;
//                by default it is when the request was
//   encryptedDataText  a text encrypted for the client exactly as given
//                (no JSON, no percent-encoding) and sent as "data": replies
//                the client must refuse
const crypto = require('node:crypto');
const { encryptBlocks } = require('./rsa');

const JSON_TYPE = 'application/json;charset=UTF-8';
const SUCCESS_CODE = '000';

// A token that changes when the data changes, as the real server's does.
function cacheTokenFor(apiPath, data) {
  return crypto.createHash('sha1').update(`${apiPath}\n${JSON.stringify(data ?? null)}`).digest('hex').slice(0, 16);
}

// Both token keys carry the same text: the client stores "cacheToken" and the
// envelope reads the misspelt "caheToken". A token given as null is left out.
function withTokens(envelope, apiPath) {
  const given = Object.hasOwn(envelope, 'cacheToken') ? envelope.cacheToken : envelope.caheToken;
  let token = given;
  if (given === undefined && envelope.respCode === SUCCESS_CODE) token = cacheTokenFor(apiPath, envelope.data);
  if (token === undefined || token === null) {
    delete envelope.cacheToken;
    delete envelope.caheToken;
  } else {
    envelope.cacheToken = token;
    envelope.caheToken = token;
  }
  return envelope;
}

// The envelope with its usual keys first, then whatever else the body holds.
function envelope(body, apiPath) {
  const out = { respCode: SUCCESS_CODE, respDesc: '操作成功' };
  if (body && Object.hasOwn(body, 'respCode')) out.respCode = String(body.respCode);
  if (body && Object.hasOwn(body, 'respDesc')) out.respDesc = body.respDesc;
  if (body && Object.hasOwn(body, 'data')) out.data = body.data;
  for (const [key, value] of Object.entries(body || {})) {
    if (!Object.hasOwn(out, key)) out[key] = value;
  }
  return withTokens(out, apiPath);
}

// "data" as the client decrypts it: percent-encoded JSON in RSA blocks.
function encryptData(envelopeBody, clientPublicKey) {
  if (!Object.hasOwn(envelopeBody, 'data')) return envelopeBody;
  const text = encodeURIComponent(JSON.stringify(envelopeBody.data));
  return { ...envelopeBody, data: encryptBlocks(clientPublicKey, Buffer.from(text, 'utf8')) };
}

function errorEnvelope(code, desc) {
  return { respCode: String(code), respDesc: desc };
}

// { status, headers, payload } for a description; ctx = { apiPath, encrypted, clientPublicKey }.
function render(plan, ctx) {
  const headers = { 'Content-Type': plan.contentType ?? JSON_TYPE, ...(plan.headers || {}) };
  let payload;
  if (plan.raw !== undefined) payload = Buffer.from(String(plan.raw), 'utf8');
  else if (plan.rawBase64 !== undefined) payload = Buffer.from(plan.rawBase64, 'base64');
  else if (Object.hasOwn(plan, 'json')) payload = Buffer.from(JSON.stringify(plan.json), 'utf8');
  else {
    let body = envelope(plan.body, ctx.apiPath);
    const encrypt = plan.encrypt ?? ctx.encrypted;
    if (plan.encryptedDataText !== undefined) {
      body = ctx.clientPublicKey
        ? { ...body, data: encryptBlocks(ctx.clientPublicKey, Buffer.from(String(plan.encryptedDataText), 'utf8')) }
        : errorEnvelope(500, '示例服务器缺少客户端公钥 client_public_key.pem');
    } else if (encrypt && Object.hasOwn(body, 'data')) {
      body = ctx.clientPublicKey
        ? encryptData(body, ctx.clientPublicKey)
        : errorEnvelope(500, '示例服务器缺少客户端公钥 client_public_key.pem');
    }
    payload = Buffer.from(JSON.stringify(body), 'utf8');
  }
  return { status: plan.status ?? 200, headers, payload, delayMs: Number(plan.delayMs) || 0 };
}

module.exports = { render, envelope, errorEnvelope, encryptData, cacheTokenFor, SUCCESS_CODE, JSON_TYPE };
