'use strict';
// The home feed ("index/newIndex"): carousel banners, news columns, news
// rows and recommended videos, in Chinese, with pictures this server serves
// itself as GET paths home/picture/<name> (JPEG files in data/home). The
// banner addresses are built from the Host the client used, so they work on
// whatever port the server listens on.
const fs = require('node:fs');
const path = require('node:path');
const video = require('./video');

const PICTURE_DIR = path.resolve(__dirname, '..', 'data', 'home');
const PICTURES = fs
  .readdirSync(PICTURE_DIR)
  .filter((name) => name.endsWith('.jpg'))
  .map((name) => path.basename(name, '.jpg'));

// `cmd` is an in-app command: a prefix, then "|" and its argument.
const BANNERS = [
  { kvAdId: 1, imagePath: 'banner-1', title: '2027国考备考全攻略', cmd: 'http://open|web/page', linkUrl: '' },
  { kvAdId: 2, imagePath: 'banner-2', title: '省考模考大赛火热报名中', cmd: 'http://onlie_exam_info|41017', linkUrl: '' },
  { kvAdId: 3, imagePath: 'banner-3', title: '每日一练，稳步提分', cmd: 'http://news|1003', linkUrl: '' },
  { kvAdId: 4, imagePath: 'banner-4', title: '申论写作直播课每周三开讲', cmd: 'http://news|1002', linkUrl: '' },
];

const COLUMNS = [
  { newsTypeId: 1, newsName: '招考公告' },
  { newsTypeId: 2, newsName: '时政热点' },
  { newsTypeId: 3, newsName: '备考经验' },
  { newsTypeId: 4, newsName: '面试指导' },
];

const NEWS = [
  { newsId: 1001, picture: 'news-1', newsTypeTitle: '招考公告', title: '2027年度中央机关公务员招考公告发布，计划招录3.9万人', createTime: '2026-10-14 09:30:12', commentCount: 128 },
  { newsId: 1002, picture: 'news-2', newsTypeTitle: '时政热点', title: '一图读懂政府工作报告中的民生关键词', createTime: '2026-10-13 18:05:40', commentCount: 56 },
  { newsId: 1003, picture: 'news-3', newsTypeTitle: '备考经验', title: '上岸学长分享：行测三个月从60分到78分的复习计划', createTime: '2026-10-12 21:16:03', commentCount: 342 },
  { newsId: 1004, picture: 'news-4', newsTypeTitle: '面试指导', title: '结构化面试综合分析题答题思路与高分范例', createTime: '2026-10-11 08:00:00', commentCount: 8 },
];

const VIDEOS = [
  { videoId: 501, picture: 'video-1', videoTitle: '言语理解：逻辑填空的五种技巧', playCount: 12034, evaluate: 4.8 },
  { videoId: 502, picture: 'video-2', videoTitle: '数量关系：速算与估算', playCount: 8412, evaluate: 4.6 },
  { videoId: 503, picture: 'video-3', videoTitle: '判断推理：图形规律精讲', playCount: 9630, evaluate: 4.7 },
  { videoId: 504, picture: 'video-4', videoTitle: '资料分析：增长率快速计算', playCount: 7321, evaluate: 4.5 },
  { videoId: 505, picture: 'video-5', videoTitle: '常识判断：法律常识串讲', playCount: 5210, evaluate: 4.4 },
];

function apiBase(ctx) {
  return `http://${ctx.headers.host}${ctx.server?.prefix ?? ''}/qxapp_server/`;
}

function feed(ctx) {
  const base = `${apiBase(ctx)}home/picture/`;
  // A web page command carries the page's full address.
  const absolute = (cmd) => cmd.replace(/^http:\/\/open\|(?!http)/, `http://open|${apiBase(ctx)}`);
  return {
    baseKvUrl: base,
    kvAdList: BANNERS.map((banner) => ({ ...banner, cmd: absolute(banner.cmd) })),
    recommendNewsColumnList: COLUMNS.map((column) => ({ ...column })),
    recommendNewsList: NEWS.map(({ picture, ...news }) => ({ ...news, imagePath: base + picture })),
    // Comment counts and durations are the video handler's, so a row agrees with the detail it opens.
    recommendShowVideoList: VIDEOS.map(({ picture, ...row }) => ({
      ...row, ...video.feedNumbers(row.videoId), videoScreenshot: base + picture,
    })),
  };
}

module.exports = {
  paths: ['index/newIndex', ...PICTURES.map((name) => `home/picture/${name}`)],
  handle(ctx) {
    if (ctx.path === 'index/newIndex') {
      return { body: { respCode: '000', respDesc: '成功', success: true, data: feed(ctx) } };
    }
    const name = ctx.path.slice('home/picture/'.length);
    const bytes = fs.readFileSync(path.join(PICTURE_DIR, `${name}.jpg`));
    return { rawBase64: bytes.toString('base64'), contentType: 'image/jpeg' };
  },
};
