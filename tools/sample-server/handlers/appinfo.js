'use strict';
// The two encryption test paths the developer commands call.
//   api/appInfo/encode  the client's plain form; "data" goes back as the
//                       client's encrypted replies carry it (RSA blocks, for
//                       the client's key, of the percent-encoded JSON text)
//   api/appInfo/decode  the field "data" is Base64 RSA blocks for the
//                       server's key; the JSON text inside goes back
//                       percent-encoded in "data", not encrypted
// Anything unreadable is refused with respCode 400.

function refuse(desc) {
  return { body: { respCode: '400', respDesc: desc } };
}

function encode(ctx) {
  if (ctx.params === null || ctx.params === undefined || ctx.fields.data === undefined) return refuse('缺少数据');
  return { body: { respCode: '000', data: ctx.params }, encrypt: true };
}

function decode(ctx) {
  const cipher = ctx.fields.data;
  if (typeof cipher !== 'string' || cipher === '') return refuse('缺少数据');
  const { decryptor } = ctx.server.keys;
  if (!decryptor) return refuse('示例服务器缺少服务器私钥 server_private_key.pem');
  let text;
  try {
    text = decryptor.decrypt(cipher).toString('utf8');
    JSON.parse(text);
  } catch (error) {
    return refuse(`数据无法解密: ${error.message}`);
  }
  return { body: { respCode: '000', data: encodeURIComponent(text) }, encrypt: false };
}

module.exports = {
  paths: ['api/appInfo/encode', 'api/appInfo/decode'],
  handle: (ctx) => (ctx.path === 'api/appInfo/encode' ? encode(ctx) : decode(ctx)),
};
