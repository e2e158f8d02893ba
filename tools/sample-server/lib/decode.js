'use strict';
// What a request's form field `data` says.
//
// Ordinary requests carry the compact JSON text of their parameters. The four
// account-binding paths carry Base64 of RSA blocks made with the server's
// public key, or — when the client reached them by an absolute URL, which is
// never encrypted — plain JSON like any other path. Upload paths send their
// parameters as plain fields and have no `data` at all.

const ENCRYPTED_PATHS = new Set([
  'up5/validateCode/obtain',
  'up5/user/bindCheck',
  'up5/user/bind',
  'up5/user/bindPwd',
]);

function parseJson(text) {
  try {
    return { value: JSON.parse(text) };
  } catch (error) {
    return { error: `data is not JSON: ${error.message}` };
  }
}

function looksLikeJson(text) {
  return /^\s*[[{]/.test(text);
}

// { data, dataText, encrypted, error? }: data is the parsed value (null when
// absent or unreadable), dataText the JSON text after any decryption.
function decodeData(apiPath, fields, keys) {
  const raw = fields.data;
  if (typeof raw !== 'string') return { data: null, dataText: null, encrypted: false };
  if (!ENCRYPTED_PATHS.has(apiPath) || looksLikeJson(raw)) {
    const parsed = parseJson(raw);
    return { data: parsed.value ?? null, dataText: raw, encrypted: false, ...(parsed.error && { error: parsed.error }) };
  }
  if (!keys.decryptor) {
    return { data: null, dataText: null, encrypted: true, error: `no server_private_key.pem in ${keys.dir}` };
  }
  let text;
  try {
    text = keys.decryptor.decrypt(raw).toString('utf8');
  } catch (error) {
    return { data: null, dataText: null, encrypted: true, error: `cannot decrypt data: ${error.message}` };
  }
  // Empty parameters encrypt to no blocks at all: an empty field.
  if (text === '') return { data: null, dataText: '', encrypted: true };
  const parsed = parseJson(text);
  return { data: parsed.value ?? null, dataText: text, encrypted: true, ...(parsed.error && { error: parsed.error }) };
}

module.exports = { decodeData, ENCRYPTED_PATHS };
