'use strict';
// The news columns and their articles ("news/type", "news/important",
// "news/noImportant", "news/getDetail", "news/getContribute"), the comments
// of an article ("comment/count", "comment/list", "comment/add") and the
// articles' pictures as GET paths news/picture/<name> and news/img/<name>
// (JPEG files of data/home). Comments written are kept with their author;
// an empty one is refused. Picture addresses in bodies are built from the
// Host the client used.
const fs = require('node:fs');
const path = require('node:path');
const { COLUMNS, ARTICLES, CONTRIBUTE, PICTURES, body, seedComments } = require('../lib/news-articles');

const PICTURE_DIR = path.resolve(__dirname, '..', 'data', 'home');
const PAGE_SIZE_DEFAULT = 10;

function apiBase(ctx) {
  return `http://${ctx.headers.host}${ctx.server?.prefix ?? ''}/qxapp_server/`;
}

function ok(data) {
  return { body: { respCode: '000', respDesc: '成功', data } };
}

function refused(code, text) {
  return { body: { respCode: code, respDesc: text } };
}

function listItem(ctx, article) {
  return {
    newsId: article.newsId,
    newsTitle: article.newsTitle,
    createDateTime: article.createDateTime,
    commentCount: commentsOf(ctx, article.newsId).length,
    dataSource: article.dataSource,
    newsContent: body(article.newsId, article.newsTitle, article).replaceAll('{{base}}', apiBase(ctx)),
  };
}

function commentsOf(ctx, newsId) {
  return ctx.state.comments[String(newsId)] ?? [];
}

function columnArticles(typeId, important) {
  return ARTICLES.filter((a) => String(a.newsType) === String(typeId) && a.important === important && !a.hidden);
}

function important(ctx) {
  const base = apiBase(ctx);
  return ok(
    columnArticles(ctx.params?.newsType, true).map((a) => ({
      newsId: a.newsId,
      newsTitle: a.newsTitle,
      newIcon: `${base}news/img/${a.picture}`,
    })),
  );
}

function page(ctx) {
  const number = Math.max(1, Number.parseInt(ctx.params?.page, 10) || 1);
  const size = Math.max(1, Number.parseInt(ctx.params?.size, 10) || PAGE_SIZE_DEFAULT);
  const all = columnArticles(ctx.params?.newsType, false);
  return ok(all.slice((number - 1) * size, number * size).map((a) => listItem(ctx, a)));
}

function detail(ctx) {
  const article = ARTICLES.find((a) => String(a.newsId) === String(ctx.params?.newsId));
  if (!article) return refused('404', '文章不存在');
  return ok(listItem(ctx, article));
}

function commentList(ctx) {
  const number = Math.max(1, Number.parseInt(ctx.params?.page, 10) || 1);
  const size = Math.max(1, Number.parseInt(ctx.params?.size, 10) || PAGE_SIZE_DEFAULT);
  const base = apiBase(ctx);
  const all = commentsOf(ctx, ctx.params?.newsInfoId);
  return ok(
    all.slice((number - 1) * size, number * size).map(({ avatar, userId, ...comment }) => ({
      ...comment,
      iconName: `${base}news/picture/${avatar}`,
    })),
  );
}

function commentAdd(ctx) {
  const text = String(ctx.params?.newsCommentText ?? '');
  const newsId = String(ctx.params?.newsInfoId ?? '');
  if (!text.trim()) return refused('301', '评论内容不能为空');
  if (!ARTICLES.some((a) => String(a.newsId) === newsId)) return refused('404', '文章不存在');
  const session = ctx.session();
  const account = session ? ctx.accounts.find((a) => String(a.userInfo?.userId) === String(session.uid)) : null;
  const list = (ctx.state.comments[newsId] ??= []);
  list.unshift({
    newsCommentText: text,
    nickname: account?.userInfo?.nickName ?? '考生',
    avatar: PICTURES[0],
    createTime: ctx.server.now(),
    userId: session ? session.uid : null,
  });
  return ok({});
}

function picture(ctx) {
  const name = ctx.path.replace(/^news\/(img|picture)\//, '');
  const bytes = fs.readFileSync(path.join(PICTURE_DIR, `${name}.jpg`));
  return { rawBase64: bytes.toString('base64'), contentType: 'image/jpeg' };
}

const ROUTES = {
  'news/type': () => ok(COLUMNS.map((c) => ({ ...c }))),
  'news/important': important,
  'news/noImportant': page,
  'news/getDetail': detail,
  'news/getContribute': (ctx) =>
    ok({ newsId: CONTRIBUTE.newsId, newsTitle: CONTRIBUTE.newsTitle, newIcon: `${apiBase(ctx)}news/img/${CONTRIBUTE.picture}` }),
  'comment/count': (ctx) => ok({ count: commentsOf(ctx, ctx.params?.newsInfoId).length }),
  'comment/list': commentList,
  'comment/add': commentAdd,
};

module.exports = {
  paths: [
    ...Object.keys(ROUTES),
    ...PICTURES.flatMap((name) => [`news/picture/${name}`, `news/img/${name}`]),
  ],
  initialState: () => ({ comments: seedComments() }),
  handle(ctx) {
    const route = ROUTES[ctx.path];
    return route ? route(ctx) : picture(ctx);
  },
};
