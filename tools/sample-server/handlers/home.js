'use strict';
// The home feed ("index/newIndex"): carousel banners, news columns, news
// rows and recommended videos, in Chinese, with pictures this server serves
// itself as GET paths home/picture/<name> (JPEG files in data/home). The
// banner addresses are built from the Host the client used, so they work on
// whatever port the server listens on.
const fs = require('node:fs');
const path = require('node:path');
const video = require('./video');
const { ARTICLES, seedComments } = require('../lib/news-articles');

const PICTURE_DIR = path.resolve(__dirname, '..', 'data', 'home');
const PICTURES = fs
  .readdirSync(PICTURE_DIR)
  .filter((name) => name.endsWith('.jpg'))
  .map((name) => path.basename(name, '.jpg'));

// `cmd` is an in-app command: a prefix, then "|" and its argument.
const BANNERS = [
  { kvAdId: 1, imagePath: 'banner-1', title: '2027国考备考全攻略', cmd: 'http://open|web/page', linkUrl: '' },
  { kvAdId: 2, imagePath: 'banner-2', title: '省考模考大赛火热报名中', cmd: 'http://onlie_exam_info|41017', linkUrl: '' },
  { kvAdId: 3, imagePath: 'banner-3', title: '每日一练，稳步提分', cmd: 'http://news|2151', linkUrl: '' },
  { kvAdId: 4, imagePath: 'banner-4', title: '申论写作直播课每周三开讲', cmd: 'http://news|2101', linkUrl: '' },
];

// The columns and articles are those of the news (lib/news-articles.js).
const COLUMNS = [
  { newsTypeId: 1, newsName: '时政热点' },
  { newsTypeId: 2, newsName: '申论热评' },
  { newsTypeId: 3, newsName: '面霸课堂' },
  { newsTypeId: 5, newsName: '经验分享' },
];

const NEWS = [
  { newsId: 2601, picture: 'news-1', newsTypeTitle: '招考公告' },
  { newsId: 2101, picture: 'news-2', newsTypeTitle: '时政热点' },
  { newsId: 2501, picture: 'news-3', newsTypeTitle: '经验分享' },
  { newsId: 2301, picture: 'news-4', newsTypeTitle: '面霸课堂' },
].map((row) => {
  const article = ARTICLES.find((a) => a.newsId === row.newsId);
  return { ...row, title: article.newsTitle, createTime: article.createDateTime, commentCount: (seedComments()[row.newsId] ?? []).length };
});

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
