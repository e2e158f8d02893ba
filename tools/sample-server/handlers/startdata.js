'use strict';
// What the application shows first: the start data ("system/startData") with
// the current launch advertisement and its display window, the newest news id
// and, for a client older than the current release, the offered update; one
// advertisement's detail ("ad/info", and "system/startData" carrying an
// "id", as the start-data service asks for one); and the advertisement's picture
// ("ad/picture?id=N", a PNG this server serves itself).
//
// Display windows are "yyyy-MM-dd HH:mm:ss" in China time (UTC+8), as the
// product's server writes them: the current advertisement runs from the start
// of the day three days ago to the end of the day in four weeks, by the
// handlers' clock. Refusals: 400 for an advertisement id that is missing or
// not a number, 404 for an unknown one.
const fs = require('node:fs');
const path = require('node:path');

const CHINA_OFFSET_MS = 8 * 60 * 60 * 1000;
const DAY_MS = 24 * 60 * 60 * 1000;
const PICTURE_DIR = path.resolve(__dirname, '..', 'data', 'pictures');
const LATEST_BUILD = 28;
const NEWEST_NEWS_ID = 1286;

const ADS = [
  {
    id: 3,
    title: '2027国考笔试冲刺密训班 限时八折',
    type: '1',
    content:
      '<h2>2027国考笔试冲刺密训班</h2><p>行测、申论名师全程直播，每周两次模考并逐题解析。</p>' +
      '<p>10月31日前报名享八折优惠，开课前可无理由退款。</p>',
    picture: 'ad-3.png',
    startDays: -3,
    endDays: 28,
  },
];

const LATEST_VERSION = {
  appSize: 31457280,
  paltform: 2,
  isImportant: '0',
  versionNo: String(LATEST_BUILD),
  versionName: '3.2.0',
  appName: 'QuorexDurel',
  apkName: 'quorexdurel-3.2.0',
  appIcon: '',
  lowestPlatformVersion: '7.1',
  versionDesc: '1. 新增申论批改\n2. 模考报名支持支付宝与微信支付\n3. 修复若干问题',
  createDate: '2026-11-28 10:00:00',
  downloadPath: 'https://download.quorexdurel.example/ios',
  channelNo: '1',
};

function pad(number) {
  return String(number).padStart(2, '0');
}

// "yyyy-MM-dd HH:mm:ss" of a moment, in China time.
function chinaTime(ms) {
  const d = new Date(ms + CHINA_OFFSET_MS);
  return (
    `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())} ` +
    `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`
  );
}

// Midnight (China time) of the day `days` away from now.
function chinaDayStart(now, days) {
  const local = now + CHINA_OFFSET_MS;
  return local - (local % DAY_MS) - CHINA_OFFSET_MS + days * DAY_MS;
}

function pictureUrl(ctx, ad) {
  const host = ctx.headers.host ?? '127.0.0.1';
  const base = ctx.request.url.slice(0, ctx.request.url.indexOf('/qxapp_server/') + '/qxapp_server/'.length);
  return `http://${host}${base}ad/picture?id=${ad.id}`;
}

function advertisement(ctx, ad) {
  const now = ctx.server.now();
  const start = chinaDayStart(now, ad.startDays);
  return {
    id: ad.id,
    title: ad.title,
    platform: 2,
    content: ad.content,
    startTime: chinaTime(start),
    endTime: chinaTime(chinaDayStart(now, ad.endDays + 1) - 1000),
    status: '1',
    adImage: pictureUrl(ctx, ad),
    type: ad.type,
    createTime: chinaTime(start - DAY_MS),
  };
}

function startImage(ctx, days) {
  const now = ctx.server.now();
  return {
    showIcon: true,
    showVersion: LATEST_BUILD,
    startTime: chinaTime(chinaDayStart(now, -1)),
    endTime: chinaTime(chinaDayStart(now, days) - 1000),
    cmd: 'http://onlie_exam_info|41018',
    imgList: [pictureUrl(ctx, ADS[0])],
  };
}

function startData(ctx) {
  const params = ctx.params ?? {};
  if (Object.hasOwn(params, 'id')) return adInfo(ctx);
  const data = {
    newStatus: true,
    maxNewsId: NEWEST_NEWS_ID,
    intervalTime: 5,
    seconds: 5,
    startImage1: startImage(ctx, 7),
    startImage2: startImage(ctx, 14),
    ad: advertisement(ctx, ADS[0]),
  };
  const build = Number.parseInt(params.versionNo, 10);
  if (Number.isInteger(build) && build < LATEST_BUILD) data.version = { ...LATEST_VERSION };
  return { body: { respCode: '000', respDesc: '操作成功', data } };
}

function adFor(params) {
  const id = Number.parseInt(params?.id, 10);
  if (!Number.isInteger(id)) return { refusal: { respCode: '400', respDesc: '广告编号不正确' } };
  const ad = ADS.find((candidate) => candidate.id === id);
  return ad ? { ad } : { refusal: { respCode: '404', respDesc: '广告不存在或已下线' } };
}

function adInfo(ctx) {
  const { ad, refusal } = adFor(ctx.params);
  if (refusal) return { body: refusal };
  return { body: { respCode: '000', respDesc: '操作成功', data: advertisement(ctx, ad) } };
}

function adPicture(ctx) {
  const { ad, refusal } = adFor(ctx.params);
  if (refusal) return { status: 404, body: refusal };
  return { rawBase64: fs.readFileSync(path.join(PICTURE_DIR, ad.picture)).toString('base64'), contentType: 'image/png' };
}

const HANDLERS = { 'system/startData': startData, 'ad/info': adInfo, 'ad/picture': adPicture };

module.exports = {
  paths: Object.keys(HANDLERS),
  handle(ctx) {
    return HANDLERS[ctx.path](ctx);
  },
};
