'use strict';
// Reading a request body into form fields and file parts.
//
// Form-encoded bodies (the road of every ordinary request) and multipart
// bodies (uploads: plain fields beside file parts named "files[]") both come
// out as { fields, files }. A field sent more than once becomes an array.

const MAX_BODY_BYTES = 32 * 1024 * 1024;
// File contents are kept for the control interface (and for handlers that
// read a picture by its bytes, up to the uploads' 5 MB limit) up to this size.
const MAX_KEPT_FILE_BYTES = 6 * 1024 * 1024;

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        reject(new Error(`request body larger than ${MAX_BODY_BYTES} bytes`));
        req.destroy();
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', reject);
  });
}

function addField(fields, name, value) {
  if (!Object.hasOwn(fields, name)) fields[name] = value;
  else if (Array.isArray(fields[name])) fields[name].push(value);
  else fields[name] = [fields[name], value];
}

function mediaType(contentType) {
  return (contentType || '').split(';')[0].trim().toLowerCase();
}

async function parseMultipart(contentType, body) {
  // The fetch API's multipart reader is built into Node; a Response is the
  // cheapest way to reach it.
  const form = await new Response(body, { headers: { 'content-type': contentType } }).formData();
  const fields = Object.create(null);
  const files = [];
  for (const [name, value] of form) {
    if (typeof value === 'string') {
      addField(fields, name, value);
      continue;
    }
    const bytes = Buffer.from(await value.arrayBuffer());
    const file = { field: name, filename: value.name, contentType: value.type, size: bytes.length };
    if (bytes.length <= MAX_KEPT_FILE_BYTES) file.base64 = bytes.toString('base64');
    files.push(file);
  }
  return { fields, files };
}

function addUrlEncoded(fields, text) {
  for (const [name, value] of new URLSearchParams(text)) addField(fields, name, value);
}

// Fields of the query string and of the body, in that order.
async function parseRequestFields(contentType, body, query) {
  const type = mediaType(contentType);
  let fields = Object.create(null);
  let files = [];
  addUrlEncoded(fields, query);
  if (type === 'multipart/form-data') {
    const parsed = await parseMultipart(contentType, body);
    for (const [name, value] of Object.entries(parsed.fields)) {
      for (const one of [].concat(value)) addField(fields, name, one);
    }
    files = parsed.files;
  } else if (type === 'application/x-www-form-urlencoded' || (type === '' && body.length > 0)) {
    addUrlEncoded(fields, body.toString('utf8'));
  }
  fields = { ...fields };
  return { fields, files };
}

module.exports = { readBody, parseRequestFields, mediaType };
