'use strict';
// The video courses: a video's detail ("sv/detail") with its channel,
// teachers, recommended videos, articles and the user's flags; comment pages
// ("sc/list", 20 a page by the client's choice, `page` from 1), reply pages
// ("sc/replyList"), the user's own comments ("up5/show/comment/list/user",
// comments and replies mixed, newest first, each with its video); adding
// comments and replies (a reply keeps its parent, whose reply count is its
// live replies), editing and deleting them (the author's own only); likes of videos (itemType "2") and comments ("4");
// follows of the channel (fans ±1); reports of comments; play logs. Video
// favourites (itemType "3") come through "remember/add" and
// "remember/cancel", which the online mocks' handler owns and forwards here.
//
// Videos 501–505 are the home feed's; 506–510 are the channel's others, ten
// in all. Avatars of commenters and teachers are drawn by the server itself
// (GET video/avatar/<userId>, lib/avatar.js).
// Sources name the media of media/recipe.js (video/media/<id>/<q>.mp4 and
// video/hls/<id>/<q>/index.m3u8), addressed by the Host the client used;
// a record's duration is its media's. Every kind of source list is here:
// 501 all four qualities, 502 only 450P and 720P, 503 HLS only, 504 a first
// source without an address, 505 a first source whose media is missing. Comment counts: 501 has 45, 502 20,
// 503 19, 504 none, 505 7; the home feed reads them from here.
//
// The demo account (10001) wrote the first comment of 502 and a reply under
// 503's first; 501 holds none of its comments, so a candidate can write
// one there. Other accounts' comments on 501 carry replies.
//
// Everything written is kept per user and readable under GET
// /_control/state → handlers.video (reports with their reason). Refusals:
// 1 no session, 2002 bad parameters, 2004 no such video, 2005 no such
// comment, 2006 not the author (edit and delete each say so), 2007 already
// liked / not liked, 2012 not following / following.

const REFUSALS = {
  session: { respCode: '1', respDesc: '你还未登录' },
  params: { respCode: '2002', respDesc: '参数错误' },
  video: { respCode: '2004', respDesc: '视频不存在' },
  comment: { respCode: '2005', respDesc: '评论不存在' },
  author: { respCode: '2006', respDesc: '只能修改自己的评论' },
  deleteAuthor: { respCode: '2006', respDesc: '只能删除自己的评论' },
  voted: { respCode: '2007', respDesc: '您已点赞' },
  notVoted: { respCode: '2007', respDesc: '您还没有点赞' },
  followed: { respCode: '2012', respDesc: '您已关注该频道' },
  notFollowed: { respCode: '2012', respDesc: '您还没有关注该频道' },
  favourite: { respCode: '2011', respDesc: '您已收藏该视频' },
  notFavourite: { respCode: '2011', respDesc: '该视频不在收藏中' },
};

const text = (value) => (value === undefined || value === null ? '' : String(value));
const ok = (data, respDesc = '操作成功') => ({ body: { respCode: '000', respDesc, ...(data !== undefined && { data }) } });
const refuse = (refusal) => ({ body: { ...refusal } });

function positiveInt(value, fallback) {
  const number = Number.parseInt(text(value), 10);
  return Number.isInteger(number) && number > 0 ? number : fallback;
}

const { MEDIA } = require('../media/recipe');
const { avatarPng } = require('../lib/avatar');

const QUALITIES = ['240P', '450P', '640P', '720P'];
// A media id the server has no files for: its sources answer 404.
const MISSING_MEDIA = 'm404';

const mp4 = (media, quality) => ({ vtype: quality, path: `video/media/${media}/${quality}.mp4` });
const hls = (media, quality) => ({ vtype: quality, path: `video/hls/${media}/${quality}/index.m3u8` });

const CHANNEL = {
  channelId: '3001',
  channelName: '行测名师工作室',
  picture: 'video-1',
  background: '#23ACC4',
  evaluate: '4.7',
  intro: '专注行测五大模块的系统讲解与真题精析',
  fansCount: 1203,
  tagList: ['行测', '国考', '省考'],
  channelUserList: [
    { userId: '20001', nickName: '王老师', picture: 'video-2', intro: '言语理解主讲，十年公考培训经验' },
    { userId: '20002', nickName: '李老师', picture: 'video-3', intro: '数量关系与资料分析主讲' },
    { userId: '20003', nickName: '陈老师', picture: 'video-4', intro: '' },
  ],
};

// media: where the duration comes from; sources in the order the player sees them.
const VIDEOS = [
  { videoId: 501, picture: 'video-1', videoTitle: '言语理解：逻辑填空的五种技巧', media: 'm1', playCount: 12034, evaluate: 4.8, voteCount: 326, comments: 45,
    sources: QUALITIES.map((q) => mp4('m1', q)) },
  { videoId: 502, picture: 'video-2', videoTitle: '数量关系：速算与估算', media: 'm2', playCount: 8412, evaluate: 4.6, voteCount: 198, comments: 20,
    sources: ['450P', '720P'].map((q) => mp4('m2', q)) },
  { videoId: 503, picture: 'video-3', videoTitle: '判断推理：图形规律精讲', media: 'm3', playCount: 9630, evaluate: 4.7, voteCount: 241, comments: 19,
    sources: ['450P', '640P'].map((q) => hls('m3', q)) },
  { videoId: 504, picture: 'video-4', videoTitle: '资料分析：增长率快速计算', media: 'm2', playCount: 7321, evaluate: 4.5, voteCount: 87, comments: 0,
    sources: [{ vtype: '240P', path: null }, mp4('m2', '450P')] },
  { videoId: 505, picture: 'video-5', videoTitle: '常识判断：法律常识串讲', media: 'm1', playCount: 5210, evaluate: 4.4, voteCount: 52, comments: 7,
    sources: [mp4(MISSING_MEDIA, '450P'), mp4('m1', '720P')] },
  { videoId: 506, picture: 'video-2', videoTitle: '言语理解：片段阅读主旨题', media: 'm1', playCount: 4402, evaluate: 4.6, voteCount: 61, comments: 3,
    sources: QUALITIES.map((q) => mp4('m1', q)) },
  { videoId: 507, picture: 'video-3', videoTitle: '数量关系：工程问题三步法', media: 'm2', playCount: 3987, evaluate: 4.3, voteCount: 44, comments: 2,
    sources: ['450P', '720P'].map((q) => mp4('m2', q)) },
  { videoId: 508, picture: 'video-4', videoTitle: '判断推理：定义判断速解', media: 'm3', playCount: 3120, evaluate: 4.5, voteCount: 39, comments: 1,
    sources: ['450P', '640P'].map((q) => hls('m3', q)) },
  { videoId: 509, picture: 'video-5', videoTitle: '资料分析：比重问题精讲', media: 'm2', playCount: 2875, evaluate: 4.2, voteCount: 28, comments: 0,
    sources: ['450P', '720P'].map((q) => mp4('m2', q)) },
  { videoId: 510, picture: 'video-1', videoTitle: '言语理解：语句排序三步走', media: 'm1', playCount: 2514, evaluate: 4.5, voteCount: 33, comments: 4,
    sources: QUALITIES.map((q) => mp4('m1', q)) },
];
const BY_ID = new Map(VIDEOS.map((video) => [String(video.videoId), video]));
const RECOMMENDED = { 501: [502, 503, 506], 502: [501, 507], 503: [501, 508], 504: [501, 509], 505: [501, 502] };

const ARTICLES = [
  { articleId: '7001', title: '逻辑填空高频成语辨析', evaluate: 4.6, commentCount: '12', viewCount: '3021', price: '0', updateTime: '2026-10-10 09:00:00',
    body: (pictures) => `<p>逻辑填空考查<b>词语辨析</b>与语境理解。</p><p><img src="${pictures}video-1"></p><p>先看语境，再辨词义，最后核对搭配。</p>` },
  { articleId: '7002', title: '速算技巧：尾数法与首数法', evaluate: 4.4, commentCount: '5', viewCount: '1877', price: '0', updateTime: '2026-10-08 20:30:00',
    body: () => '<p>尾数法适合选项尾数各不相同的题目；首数法适合<i>除法</i>估算。</p>' },
  { articleId: '7003', title: '图形推理：数量规律的四个切入点', evaluate: 4.8, commentCount: '9', viewCount: '2466', price: '0', updateTime: '2026-10-06 18:15:00',
    body: () => '<p>先数<b>点、线、面、角</b>，再看封闭空间与笔画数。</p><ul><li>曲直数</li><li>交点数</li></ul>' },
];

const AUTHORS = [
  { userId: '10001', nickName: '小考' },
  { userId: '10101', nickName: '上岸的阿杰' },
  { userId: '10102', nickName: '行测冲刺中' },
  { userId: '10103', nickName: '申论小白' },
  { userId: '10104', nickName: '国考加油' },
  { userId: '10105', nickName: '晨读的小周' },
  { userId: '10106', nickName: '一战成公' },
];
// Ratings 0–5 in halves, in turn.
const STARS = [5, 4.5, 4, 3.5, 5, 3, 4.5, 2.5, 5, 4, 1.5, 0, 4.5, 2, 5, 0.5, 3.5, 1];
const PHRASES = [
  '老师讲得很清楚，五种技巧一下就记住了。',
  '对应关系这部分以前总是做错，现在明白了。',
  '建议多讲几道真题，练习量再大一点。',
  '语速刚好，板书清晰，赞一个！',
  '听完再做题，正确率提高了不少。',
  '转折关系的例子很典型，收藏了。',
  '有没有配套的练习题？',
  '第二遍看又有新收获。',
];

// Newest first: every comment 97 minutes before the one above it.
function createTime(n) {
  const at = new Date(Date.UTC(2026, 9, 14, 23, 23) - n * 97 * 60 * 1000);
  const two = (value) => String(value).padStart(2, '0');
  return `${at.getUTCFullYear()}-${two(at.getUTCMonth() + 1)}-${two(at.getUTCDate())} ${two(at.getUTCHours())}:${two(at.getUTCMinutes())}:00`;
}

// Every comment and reply, fresh for each reset: {id: comment}, with the
// order of each video's comments and each comment's replies.
function seedComments() {
  const comments = {};
  const byVideo = {};
  const replies = {};
  let next = 600001;
  for (const video of VIDEOS) {
    byVideo[video.videoId] = [];
    for (let n = 0; n < video.comments; n += 1) {
      const id = String(next++);
      // The demo user wrote the first comment of 502; every other one is another account's.
      const author = video.videoId === 502 && n === 0
        ? AUTHORS[0] : AUTHORS[1 + ((n + video.videoId) % (AUTHORS.length - 1))];
      comments[id] = {
        commentId: id, videoId: video.videoId, type: '1', author: author.userId,
        content: PHRASES[(n + video.videoId) % PHRASES.length], star: STARS[n % STARS.length],
        createTime: createTime(n), voteCount: (n * 7) % 23,
      };
      byVideo[video.videoId].push(id);
      replies[id] = [];
    }
  }
  // Replies: twelve under 501's first comment, two under its second, one by the demo user under 503's first.
  const reply = (parent, author, content, n) => {
    const id = String(next++);
    comments[id] = {
      commentId: id, videoId: comments[parent].videoId, type: '2', replyId: parent, author: author.userId,
      content, star: 0, createTime: createTime(n), voteCount: n % 3,
    };
    replies[parent].push(id);
    replies[id] = [];
  };
  const first = byVideo[501][0];
  for (let n = 0; n < 12; n += 1) reply(first, AUTHORS[1 + (n % 4)], ['同感！', '谢谢分享', '我也是这么理解的', '学到了'][n % 4], n);
  reply(byVideo[501][1], AUTHORS[2], '可以看看老师的第二节课。', 1);
  reply(byVideo[501][1], AUTHORS[3], '题库里有配套练习。', 2);
  reply(byVideo[503][0], AUTHORS[0], '图形规律这节确实讲得好。', 3);
  return { comments, byVideo, replies, nextCommentId: next };
}

function initialState() {
  return {
    ...seedComments(),
    users: {},
    reports: [],
    playLogs: [],
    fansCount: CHANNEL.fansCount,
  };
}

const stateOf = (ctx) => ctx.server.state.handlers.video;

function userOf(ctx, uid) {
  const state = stateOf(ctx);
  state.users[uid] ??= { videoVotes: [], commentVotes: [], favourites: {}, following: false };
  return state.users[uid];
}

function apiBase(ctx) {
  return `http://${ctx.headers.host ?? '127.0.0.1'}${ctx.server?.prefix ?? ''}/qxapp_server/`;
}

const pictureBase = (ctx) => `${apiBase(ctx)}home/picture/`;
const avatarUrl = (ctx, uid) => `${apiBase(ctx)}video/avatar/${uid}`;
// Everyone with a drawn avatar: the commenters and the teachers.
const AVATAR_IDS = [...AUTHORS.map((a) => a.userId), ...CHANNEL.channelUserList.map((t) => t.userId)];
const liveComments = (state, videoId) => (state.byVideo[videoId] ?? []).filter((id) => state.comments[id]);

function durationOf(video) {
  return MEDIA[video.media]?.seconds ?? 0;
}

function userRecord(ctx, uid) {
  const author = AUTHORS.find((candidate) => candidate.userId === uid)
    ?? CHANNEL.channelUserList.find((candidate) => candidate.userId === uid);
  const account = ctx.accounts.find((candidate) => String(candidate.userInfo?.userId) === uid);
  const nickName = author?.nickName ?? account?.userInfo?.nickName ?? `用户${uid}`;
  return { userId: uid, nickName, headUrl: avatarUrl(ctx, uid) };
}

function videoRecord(ctx, video) {
  const state = stateOf(ctx);
  return {
    videoId: String(video.videoId),
    videoTitle: video.videoTitle,
    videoScreenshot: pictureBase(ctx) + video.picture,
    playCount: String(video.playCount + state.playLogs.filter((log) => log.videoId === String(video.videoId)).length),
    commentCount: String(liveComments(state, video.videoId).length),
    evaluate: video.evaluate,
    videoIntro: `${video.videoTitle}：由${CHANNEL.channelName}主讲，配合题库练习效果更好。`,
    duration: durationOf(video),
    voteCount: video.voteCount + Object.values(state.users).filter((user) => user.videoVotes.includes(String(video.videoId))).length,
    totalScore: Math.round(video.evaluate * 20),
    playObjectList: video.sources.map((source) => ({ vtype: source.vtype, vurl: source.path ? apiBase(ctx) + source.path : '' })),
  };
}

function commentRecord(ctx, comment, uid, withVideo = false) {
  const state = stateOf(ctx);
  const votes = Object.values(state.users).filter((user) => user.commentVotes.includes(comment.commentId)).length;
  const record = {
    commentId: comment.commentId,
    content: comment.content,
    createTime: comment.createTime,
    star: comment.star,
    voteCount: comment.voteCount + votes,
    replyCount: String((state.replies[comment.commentId] ?? []).filter((id) => state.comments[id]).length),
    voteStatus: uid ? userOf(ctx, uid).commentVotes.includes(comment.commentId) : false,
    type: comment.type,
    userInfo: userRecord(ctx, comment.author),
  };
  if (withVideo) record.video = videoRecord(ctx, BY_ID.get(String(comment.videoId)));
  return record;
}

function page(list, ctx) {
  const pageNo = positiveInt(ctx.params?.page, 1);
  const size = positiveInt(ctx.params?.size, 20);
  return list.slice((pageNo - 1) * size, pageNo * size);
}

// ---- reading ------------------------------------------------------------------------------

function detail(ctx) {
  const video = BY_ID.get(text(ctx.params?.videoId));
  if (!video) return refuse(REFUSALS.video);
  const state = stateOf(ctx);
  const uid = ctx.session()?.uid;
  const user = uid ? userOf(ctx, uid) : null;
  const id = String(video.videoId);
  const own = uid ? liveComments(state, video.videoId).map((c) => state.comments[c]).find((c) => c.author === uid) : null;
  const pictures = pictureBase(ctx);
  const data = {
    commentStatus: true,
    favoriteStatus: Boolean(user?.favourites[id]),
    subscibeStatus: Boolean(user?.following),
    voteStatus: Boolean(user?.videoVotes.includes(id)),
    video: videoRecord(ctx, video),
    channel: {
      channelId: CHANNEL.channelId,
      channelName: CHANNEL.channelName,
      icon: pictures + CHANNEL.picture,
      background: CHANNEL.background,
      evaluate: CHANNEL.evaluate,
      fansCount: state.fansCount,
      intro: CHANNEL.intro,
      subscibeStatus: user?.following ? 1 : 0,
      channelUserList: CHANNEL.channelUserList.map(({ picture, ...teacher }) => ({ ...teacher, headUrl: avatarUrl(ctx, teacher.userId) })),
      tagList: [...CHANNEL.tagList],
    },
    videoList: VIDEOS.filter((other) => other !== video).map((other) => videoRecord(ctx, other)),
    recommendVideoList: (RECOMMENDED[video.videoId] ?? [501]).map((other) => videoRecord(ctx, BY_ID.get(String(other)))),
    articleList: ARTICLES.map(({ body, ...article }) => ({ ...article, screenshot: pictures + 'video-1', content: body(pictures) })),
  };
  if (own) data.comment = commentRecord(ctx, own, uid);
  return ok(data);
}

function commentList(ctx) {
  const video = BY_ID.get(text(ctx.params?.itemId));
  if (!video) return refuse(REFUSALS.video);
  const state = stateOf(ctx);
  const uid = ctx.session()?.uid;
  const comments = liveComments(state, video.videoId).map((id) => commentRecord(ctx, state.comments[id], uid));
  return ok({ commentList: page(comments, ctx), count: String(comments.length) });
}

function replyList(ctx) {
  const state = stateOf(ctx);
  const comment = state.comments[text(ctx.params?.commentId)];
  if (!comment) return refuse(REFUSALS.comment);
  const uid = ctx.session()?.uid;
  const replies = (state.replies[comment.commentId] ?? []).filter((id) => state.comments[id])
    .map((id) => commentRecord(ctx, state.comments[id], uid));
  return ok({ comment: commentRecord(ctx, comment, uid), replyList: page(replies, ctx) });
}

function myComments(ctx) {
  const session = ctx.session();
  if (!session) return refuse(REFUSALS.session);
  const state = stateOf(ctx);
  const mine = Object.values(state.comments).filter((comment) => comment.author === session.uid)
    .sort((a, b) => Number(b.commentId) - Number(a.commentId))
    .map((comment) => commentRecord(ctx, comment, session.uid, true));
  return ok({ commentList: page(mine, ctx), count: String(mine.length) });
}

// ---- writing ------------------------------------------------------------------------------

function withSession(handler) {
  return (ctx) => {
    const session = ctx.session();
    if (!session) return refuse(REFUSALS.session);
    return handler(ctx, session.uid, stateOf(ctx));
  };
}

const addComment = withSession((ctx, uid, state) => {
  const video = BY_ID.get(text(ctx.params?.itemId));
  if (!video) return refuse(REFUSALS.video);
  const content = text(ctx.params?.content);
  const type = text(ctx.params?.type);
  if (!content || !['1', '2'].includes(type)) return refuse(REFUSALS.params);
  const parent = type === '2' ? state.comments[text(ctx.params?.replyId)] : null;
  if (type === '2' && !parent) return refuse(REFUSALS.comment);
  const id = String(state.nextCommentId++);
  state.comments[id] = {
    commentId: id, videoId: video.videoId, type, author: uid, content,
    star: type === '1' ? Math.min(Math.max(Number(ctx.params?.star) || 0, 0), 5) : 0,
    createTime: '2026-10-15 08:00:00', voteCount: 0, ...(parent && { replyId: parent.commentId }),
  };
  state.replies[id] = [];
  if (parent) state.replies[parent.commentId].push(id);
  else state.byVideo[video.videoId].unshift(id);
  return ok(undefined, '评论成功');
});

function ownComment(ctx, uid, state, notAuthor) {
  const comment = state.comments[text(ctx.params?.commentId)];
  if (!comment) return { refusal: REFUSALS.comment };
  if (comment.author !== uid) return { refusal: notAuthor };
  return { comment };
}

const updateComment = withSession((ctx, uid, state) => {
  const { refusal, comment } = ownComment(ctx, uid, state, REFUSALS.author);
  if (refusal) return refuse(refusal);
  const content = text(ctx.params?.content);
  if (!content) return refuse(REFUSALS.params);
  comment.content = content;
  if (ctx.params?.star !== undefined) comment.star = Math.min(Math.max(Number(ctx.params.star) || 0, 0), 5);
  comment.updated = true;
  return ok(undefined, '修改成功');
});

const deleteComment = withSession((ctx, uid, state) => {
  const { refusal, comment } = ownComment(ctx, uid, state, REFUSALS.deleteAuthor);
  if (refusal) return refuse(refusal);
  delete state.comments[comment.commentId];
  return ok(undefined, '删除成功');
});

function voteTarget(ctx, uid, state) {
  const itemType = text(ctx.params?.itemType);
  const itemId = text(ctx.params?.itemId);
  if (itemType === '2' && BY_ID.has(itemId)) return { list: userOf(ctx, uid).videoVotes, itemId };
  if (itemType === '4' && state.comments[itemId]) return { list: userOf(ctx, uid).commentVotes, itemId };
  if (itemType === '2') return { refusal: REFUSALS.video };
  if (itemType === '4') return { refusal: REFUSALS.comment };
  return { refusal: REFUSALS.params };
}

const addVote = withSession((ctx, uid, state) => {
  const { refusal, list, itemId } = voteTarget(ctx, uid, state);
  if (refusal) return refuse(refusal);
  if (list.includes(itemId)) return refuse(REFUSALS.voted);
  list.push(itemId);
  return ok(undefined, '点赞成功');
});

const cancelVote = withSession((ctx, uid, state) => {
  const { refusal, list, itemId } = voteTarget(ctx, uid, state);
  if (refusal) return refuse(refusal);
  const at = list.indexOf(itemId);
  if (at < 0) return refuse(REFUSALS.notVoted);
  list.splice(at, 1);
  return ok(undefined, '已取消点赞');
});

function follow(on) {
  return withSession((ctx, uid, state) => {
    if (text(ctx.params?.channelId) !== CHANNEL.channelId) return refuse(REFUSALS.params);
    const user = userOf(ctx, uid);
    if (user.following === on) return refuse(on ? REFUSALS.followed : REFUSALS.notFollowed);
    user.following = on;
    state.fansCount += on ? 1 : -1;
    return ok(undefined, on ? '关注成功' : '已取消关注');
  });
}

const report = withSession((ctx, uid, state) => {
  const comment = state.comments[text(ctx.params?.itemId)];
  if (!comment) return refuse(REFUSALS.comment);
  const content = text(ctx.params?.content);
  if (!content || text(ctx.params?.itemType) !== '2') return refuse(REFUSALS.params);
  state.reports.push({ uid, commentId: comment.commentId, content });
  return ok(undefined, '举报成功');
});

const playLog = withSession((ctx, uid, state) => {
  const videoId = text(ctx.params?.videoId);
  if (!BY_ID.has(videoId)) return refuse(REFUSALS.video);
  state.playLogs.push({ uid, videoId, duration: ctx.params?.duration ?? null, playTime: ctx.params?.playTime ?? null });
  return ok();
});

// The favourites of videos (itemType "3"), forwarded by the online mocks' handler.
function favourite(ctx) {
  const session = ctx.session();
  if (!session) return refuse(REFUSALS.session);
  const videoId = text(ctx.params?.itemId);
  if (!BY_ID.has(videoId)) return refuse(REFUSALS.video);
  const user = userOf(ctx, session.uid);
  if (ctx.path === 'remember/add') {
    if (user.favourites[videoId]) return refuse(REFUSALS.favourite);
    user.favourites[videoId] = { moduleId: text(ctx.params?.moduleId), favoriteId: text(ctx.params?.favoriteId) };
    return ok(undefined, '收藏成功');
  }
  if (!user.favourites[videoId]) return refuse(REFUSALS.notFavourite);
  delete user.favourites[videoId];
  return ok(undefined, '取消收藏成功');
}

const ROUTES = {
  'sv/detail': detail,
  'sc/list': commentList,
  'sc/replyList': replyList,
  'up5/show/comment/list/user': myComments,
  'sc/add': addComment,
  'sc/update': updateComment,
  'sc/del': deleteComment,
  'vote/add': addVote,
  'vote/cancel': cancelVote,
  'channelSubscribe/add': follow(true),
  'channelSubscribe/cancel': follow(false),
  'report/add': report,
  'log/uploadVideoLog': playLog,
};

// The feed's numbers of one video, so the home rows agree with the detail.
function feedNumbers(videoId) {
  const video = BY_ID.get(String(videoId));
  return video ? { commentCount: video.comments, duration: durationOf(video) } : {};
}

function avatar(ctx) {
  const uid = ctx.path.slice('video/avatar/'.length);
  return { rawBase64: avatarPng(uid).toString('base64'), contentType: 'image/png' };
}

module.exports = {
  paths: [...Object.keys(ROUTES), ...AVATAR_IDS.map((uid) => `video/avatar/${uid}`)],
  initialState,
  handle: (ctx) => (ctx.path.startsWith('video/avatar/') ? avatar(ctx) : ROUTES[ctx.path](ctx)),
  favourite,
  feedNumbers,
  VIDEO_FAVOURITE_ITEM: '3',
};
