'use strict';
// Shared pieces of the server's own tests: throw-away keys, a running server,
// and an RSA block layer written independently of the server's (raw RSA
// with the PKCS#1 v1.5 padding undone by hand).
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { SampleServer } = require('../lib/SampleServer');

function makeKeys() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qd-sample-keys-'));
  const options = { modulusLength: 2048 };
  const server = crypto.generateKeyPairSync('rsa', options);
  const client = crypto.generateKeyPairSync('rsa', options);
  fs.writeFileSync(path.join(dir, 'server_private_key.pem'), server.privateKey.export({ type: 'pkcs8', format: 'pem' }));
  fs.writeFileSync(path.join(dir, 'client_public_key.pem'), client.publicKey.export({ type: 'spki', format: 'pem' }));
  return { dir, serverPublicKey: server.publicKey, clientPrivateKey: client.privateKey, blockSize: 256 };
}

async function startServer(keys, options = {}) {
  const server = new SampleServer({ keysDir: keys.dir, ...options });
  const port = await server.listen(0);
  return { server, base: `http://127.0.0.1:${port}` };
}

function encryptForServer(keys, bytes) {
  const piece = keys.blockSize - 11;
  const blocks = [];
  for (let i = 0; i < bytes.length; i += piece) {
    blocks.push(crypto.publicEncrypt({ key: keys.serverPublicKey, padding: crypto.constants.RSA_PKCS1_PADDING },
      bytes.subarray(i, i + piece)));
  }
  return Buffer.concat(blocks).toString('base64');
}

// Undoes block encryption with the client key: 00 02 <non-zero padding> 00 <message>.
function decryptAsClient(keys, base64) {
  const cipher = Buffer.from(base64, 'base64');
  const pieces = [];
  for (let i = 0; i < cipher.length; i += keys.blockSize) {
    const block = crypto.privateDecrypt({ key: keys.clientPrivateKey, padding: crypto.constants.RSA_NO_PADDING },
      cipher.subarray(i, i + keys.blockSize));
    if (block[0] !== 0 || block[1] !== 2) throw new Error('bad padding');
    const separator = block.indexOf(0, 2);
    if (separator < 10) throw new Error('bad padding');
    pieces.push(block.subarray(separator + 1));
  }
  return { text: Buffer.concat(pieces).toString('utf8'), blocks: cipher.length / keys.blockSize };
}

async function postForm(base, apiPath, fields, headers = {}) {
  const response = await fetch(`${base}/qxapp_server/${apiPath}`, {
    method: 'POST',
    headers,
    body: new URLSearchParams(fields),
  });
  const text = await response.text();
  let json = null;
  try {
    json = JSON.parse(text);
  } catch {
    // Left null: the caller checks the raw text.
  }
  return { response, text, json };
}

// A product path's envelope: the parameters as the "data" field, the reply's JSON.
async function postData(base, apiPath, params, headers = {}) {
  return (await postForm(base, apiPath, { data: JSON.stringify(params) }, headers)).json;
}

// The headers of a session of an account, logged in afresh.
async function sessionOf(base, uName) {
  const reply = await postData(base, 'up5/user/login', { uName, password: '123456' });
  return { userToken: JSON.stringify(reply.data.userToken) };
}

// The demo account, with its seeded past, and one that has done nothing yet.
const demoSession = (base) => sessionOf(base, '13800138000');
const newcomerSession = (base) => sessionOf(base, 'newcomer');

async function control(base, method, operation, body) {
  const response = await fetch(`${base}/_control/${operation}`, {
    method,
    ...(body !== undefined && { body: JSON.stringify(body), headers: { 'content-type': 'application/json' } }),
  });
  return { status: response.status, json: await response.json() };
}

module.exports = { makeKeys, startServer, encryptForServer, decryptAsClient, postForm, postData, demoSession, newcomerSession, control };
