'use strict';
// Live courses, per user (the session's uid):
//   api/liveCourse/list {page, size}          the catalogue, "liveCourseList", pages from 1
//   livePersonal/myCourse/list {page, size}   the courses the user bought, "myCourseList"
//   livePersonal/lessons {courseId}           "lessonsData": livingLesson, playBackLesson, notStartLesson
//   api/liveCourse/enterRoom {lessonId}       a live lesson: allow, lesson, livePlayerUrl, liveSocketUrl
//   chatlog/liveChatLog {lessonId, milliseconds, page?, size}
//                                             the chat before "milliseconds" (a live lesson's room
//                                             chat, made-up lines otherwise) in pages of 20 counted
//                                             from the oldest; no page: the newest page; "index" is the
//                                             page returned, "count" the messages before the time
//   liveLesson/playback {lessonId}            a recording: lesson (playbakUrl: the recording of
//                                             media/recipe.js) and chatLogs over its 6 minutes,
//                                             newest first
//   credentials/generate {account, password, platform}
//                                             a one-time credential for the sales page; without an
//                                             account the reply carries none, a wrong password is refused
//   api/liveCourse/info {courseId}            a course's sign-up state for in-app links
// and GET pages at the web site's root: "/liveCourse/info?courseId_=&_credentials_to_log="
// (the sales page, which spends the credential) and "/livePersonal/myCourse/list".
// Teachers' avatars are drawn (GET live/avatar/<id>). The live stream is the
// lesson's source of media/LiveSources.js (tcp://127.0.0.1:<its port>); the
// chat server is this server's socket.io peer.
const crypto = require('node:crypto');
const { avatarPng } = require('../lib/avatar');

const DEMO_UID = '10001';
const PAGE_SIZE_MAX = 50;

const TEACHERS = {
  t1: '陈立新', t2: '赵雅琴', t3: '欧阳晓明', t4: '李文博', t5: '王静', t6: '孙志远', t7: '周倩', t8: '刘海峰',
};

// id, title, price (fen), status, maxNum, buyers, lessonCount, start, end, teachers, extras
const COURSES = [
  [301, '行测数量关系系统精讲班', 19900, '1', 200, 126, 24, '2026-12-01 19:00:00', '2027-01-20 21:00:00', ['t1', 't3'], { startState: '1' }],
  [302, '申论大作文高分突破直播课', 9900, '1', 150, 87, 12, '2026-12-20 19:30:00', '2027-01-30 21:30:00', ['t2']],
  [303, '资料分析速算技巧', 0, '1', 30, 3, 6, '2026-12-18 20:00:00', '2026-12-28 21:00:00', ['t4']],
  [304, '言语理解与表达高频考点串讲', 0, '1', 500, 312, 8, '2026-12-16 19:00:00', '2027-01-05 21:00:00', ['t5', 't6']],
  [305, '国考面试结构化答题全真模拟', 39900, '0', 40, 0, 10, '2027-01-10 09:00:00', '2027-02-10 17:00:00', ['t7', 't2', 't8'], { saleStartDay: '3', startState: '0' }],
  [306, '判断推理之图形推理专项', 9900, '4', 30, 30, 6, '2026-11-01 19:00:00', '2026-11-30 21:00:00', ['t6']],
  [307, '常识判断百科速记营', 4900, '4', 80, 64, 10, '2026-10-10 19:00:00', '2026-11-10 21:00:00', ['t8']],
  [308, '省考申论归纳概括提分课', 12900, '1', 0, 0, 8, '2026-12-22 19:00:00', '2027-01-12 21:00:00', ['t2', 't5']],
  [309, '2026 国考行测真题精讲', 29900, '2', 300, 286, 16, '2026-09-01 19:00:00', '2026-11-20 21:00:00', ['t1', 't4', 't6', 't3'], { startState: '-1' }],
  [310, '数量关系秒杀技巧 30 讲', 14900, '1', 120, 45, 30, '2026-12-25 19:00:00', '2027-02-25 21:00:00', ['t3']],
  [311, '公文写作与申论材料作文', 9900, '1', 60, 12, 9, '2027-01-03 19:00:00', '2027-02-01 21:00:00', ['t2'], { saleEnd: [0, 0, 0, 0] }],
  [312, '事业单位综合应用能力冲刺', 0, '1', 100, 99, 6, '2026-12-19 19:00:00', '2026-12-30 21:00:00', []],
  [313, '逻辑判断：翻译推理与真假推理', 6900, '1', 200, 17, 8, '2027-01-06 19:00:00', '2027-01-26 21:00:00', ['t6', 't7']],
  [314, '资料分析综合阅读训练营', 8900, '0', 90, 0, 12, '2027-02-01 19:00:00', '2027-03-01 21:00:00', ['t4'], { saleStartDay: '12' }],
  [315, '面试无领导小组讨论实战', 49900, '1', 24, 20, 6, '2027-01-15 09:00:00', '2027-01-20 17:00:00', ['t7', 't8']],
  [316, '时政热点月度梳理（十二月）', 0, '1', 1000, 742, 4, '2026-12-28 20:00:00', '2026-12-31 21:00:00', ['t5']],
  [317, '行测言语逻辑填空专项', 5900, '4', 50, 48, 6, '2026-10-15 19:00:00', '2026-11-15 21:00:00', ['t5'], { saleEnd: [2, 3, 0, 0] }],
  [318, '申论小题满分答题模板', 7900, '1', 300, 153, 10, '2027-01-08 19:00:00', '2027-02-08 21:00:00', ['t2', 't1']],
  [319, '遴选笔试案例分析精讲', 19900, '0', 60, 0, 8, '2027-02-15 19:00:00', '2027-03-15 21:00:00', ['t8'], { saleStartDay: '27' }],
  [320, '选调生笔试全程班', 59900, '1', 80, 66, 40, '2027-01-02 19:00:00', '2027-04-02 21:00:00', ['t1', 't2', 't4', 't7']],
  [321, '数字推理与数学运算入门', 0, '1', 500, 128, 5, '2026-12-21 19:00:00', '2026-12-26 21:00:00', ['t3']],
  [322, '图形推理规律速查', 3900, '3', 100, 40, 4, '2026-08-01 19:00:00', '2026-08-20 21:00:00', ['t6']],
  [323, '面试礼仪与语言表达', 9900, '1', 50, 5, 6, '2027-01-18 19:00:00', '2027-01-28 21:00:00', ['t7']],
];
const BOUGHT_BY = { [DEMO_UID]: [301, 305, 309] };

function apiBase(ctx) {
  return `http://${ctx.headers.host ?? '127.0.0.1'}${ctx.server?.prefix ?? ''}/qxapp_server/`;
}
const teacher = (ctx, key) => ({ userId: key, nickName: TEACHERS[key], headUrl: `${apiBase(ctx)}live/avatar/${key}`, type: '2' });

function courseRecord(ctx, row, uid) {
  const [id, courseTitle, price, status, maxNum, buyers, lessonCount, startTime, endTime, teachers, extras = {}] = row;
  const saleEnd = extras.saleEnd ?? (status === '4' ? [0, 0, 0, 0] : [6, 10, 30, 0]);
  return {
    id,
    courseTitle,
    tag: price === 0 ? '免费' : '精品',
    price: String(price),
    maxNum: String(maxNum),
    buyerCount: String(buyers),
    description: `${courseTitle}：名师直播授课，课后回放与讲义同步提供。`,
    lessonCount: String(lessonCount),
    startTime,
    endTime,
    cover: '',
    saleStartDay: extras.saleStartDay ?? '0',
    saleStartHour: '0',
    saleStartMinute: '0',
    saleStartSecond: '0',
    saleEndDay: String(saleEnd[0]),
    saleEndHour: String(saleEnd[1]),
    saleEndMinute: String(saleEnd[2]),
    saleEndSecond: String(saleEnd[3]),
    commentCount: '0',
    period: String(lessonCount),
    status,
    express: '0',
    examEndTime: '',
    startState: extras.startState ?? (status === '2' ? '-1' : '0'),
    isUserBuy: (BOUGHT_BY[uid] ?? []).includes(id) ? 1 : 0,
    lessonList: [],
    teacherList: teachers.map((key) => teacher(ctx, key)),
  };
}

const ok = (data) => ({ body: { respCode: '000', respDesc: '操作成功', data } });
const refuse = (respCode, respDesc) => ({ body: { respCode, respDesc } });
const uidOf = (ctx) => ctx.session()?.uid ?? null;

function page(params, all) {
  const number = Math.max(1, Number.parseInt(params?.page, 10) || 1);
  const size = Math.min(PAGE_SIZE_MAX, Math.max(1, Number.parseInt(params?.size, 10) || 20));
  return all.slice((number - 1) * size, number * size);
}

// ---- lessons --------------------------------------------------------------

// id, title, teacher, start, kind (live | replay | soon), extras
const LESSONS = {
  301: [
    [30101, '第1讲 数字推理的基本规律', 't1', '2026-12-01 19:00', 'replay', { chat: true }],
    [30102, '第2讲 和差倍比问题', 't3', '2026-12-06 19:00', 'replay'],
    [30103, '第3讲 工程问题的三种解法', 't1', '2026-12-14 19:00', 'live'],
    [30113, '专项答疑：工程问题（VIP 学员专场）', 't3', '2026-12-14 20:00', 'live', { allow: 0 }],
    [30114, '考前冲刺：数量关系速算串讲', 't1', '2026-12-14 20:30', 'live', { noAddress: true }],
    [30104, '第4讲 行程问题与相对速度', 't1', '2026-12-18 19:00', 'soon'],
    [30105, '第5讲 排列组合与概率', 't3', '2026-12-22 19:00', 'soon'],
    [30106, '第6讲 容斥原理与极值问题', 't1', '2026-12-26 19:00', 'soon'],
  ],
  305: [
    [30501, '第1讲 结构化面试的评分要素', 't7', '2027-01-10 09:00', 'soon'],
    [30502, '第2讲 综合分析题的答题框架', 't2', '2027-01-12 09:00', 'soon'],
  ],
  309: [
    [30901, '第1讲 言语理解真题精讲', 't4', '2026-09-01 19:00', 'replay', { chat: true }],
    [30902, '第2讲 数量关系真题精讲', 't1', '2026-09-08 19:00', 'replay'],
    [30903, '第3讲 资料分析真题精讲', 't6', '2026-09-15 19:00', 'replay', { chat: true }],
  ],
};

function lessonsOf(courseId) {
  if (LESSONS[courseId]) return LESSONS[courseId];
  const course = COURSES.find((row) => row[0] === courseId);
  if (!course) return [];
  return [1, 2].map((n) => [courseId * 100 + n, `第${n}讲 ${course[1]}导学`, course[9][0] ?? 't1', course[7].slice(0, 16), 'soon']);
}
const allLessons = () => Object.keys(LESSONS).flatMap((id) => LESSONS[id]).concat(
  COURSES.filter((row) => !LESSONS[row[0]]).flatMap((row) => lessonsOf(row[0])));
const findLesson = (id) => allLessons().find((row) => row[0] === id);

function lessonRecord(ctx, row) {
  const [id, lessonTitle, teacherKey, startTime, kind] = row;
  return {
    id: String(id),
    lessonTitle,
    startTime,
    status: { live: '1', replay: '2', soon: '0' }[kind],
    cover: '',
    commentCount: '0',
    endTime: '',
    // The recording of media/recipe.js, by the lesson's id.
    playbakUrl: kind === 'replay' ? `${apiBase(ctx)}media/lesson/${id}/index.m3u8` : '',
    realStartTime: kind === 'soon' ? '' : `${startTime}:00`,
    realEndTime: kind === 'replay' ? `${startTime.slice(0, 11)}21:00:00` : '',
    userInfo: teacher(ctx, teacherKey),
  };
}

function lessons(ctx) {
  const courseId = Number.parseInt(ctx.params?.courseId, 10);
  const course = COURSES.find((row) => row[0] === courseId);
  if (!course) return refuse('404', '课程不存在');
  const rows = lessonsOf(courseId);
  const of = (kind) => rows.filter((row) => row[4] === kind).map((row) => lessonRecord(ctx, row));
  return ok({
    lessonsData: {
      courseId: String(courseId),
      courseTitle: course[1],
      livingLesson: of('live'),
      playBackLesson: of('replay'),
      notStartLesson: of('soon'),
    },
  });
}

async function enterRoom(ctx) {
  const row = findLesson(Number(ctx.params?.lessonId));
  if (!row || row[4] !== 'live') return refuse('404', '直播课程不存在或已结束');
  const extras = row[5] ?? {};
  const host = ctx.headers.host ?? '127.0.0.1';
  // The lesson's own source (media/LiveSources.js), started by its first viewer.
  const livePlayerUrl = extras.noAddress ? '' : await ctx.server.live.addressOf(row[0], row[1]);
  return ok({
    allow: extras.allow ?? 1,
    type: 1,
    lesson: lessonRecord(ctx, row),
    livePlayerUrl,
    liveSocketUrl: `http://${host}/`,
  });
}

// ---- chat -------------------------------------------------------------------

const SPEAKERS = [
  ['20011', '小鱼上岸', '1'], ['20012', '备考的阿杰', '1'], ['20013', '申论小白', '1'],
  ['30001', '助教小周', '3'], ['20014', '行测冲冲冲', '1'], ['t1', '陈立新', '2'],
];
const LINES = [
  '老师好，今天讲工程问题吗？', '1', '签到', '设总量为时间的最小公倍数，这个方法好用', '老师声音清楚',
  '讲义在群文件里，大家课后下载', '效率比怎么求？', '1', '这道题我用方程做出来了', '赋值法真的快很多',
  '大家先做第 12 题，三分钟后讲', '懂了', '老师可以再讲一遍交替合作吗', '1', '今天的课后作业是第 15 到 20 题',
  '谢谢老师', '正反比那一步没跟上', '看讲义第 8 页', '这种题考场上两分钟够吗', '1',
];
// The made-up history of a lesson that has no room.
const historyLength = () => 45;

function chatEntry(lessonId, index, createTime) {
  const [fromUserId, fromNickName, fromType] = SPEAKERS[(index * 7 + lessonId) % SPEAKERS.length];
  return {
    fromUserId, fromNickName, fromType, fromIconName: '', contentType: 1,
    content: LINES[(index * 3 + lessonId) % LINES.length], createTime,
  };
}

function chatLog(ctx) {
  const lessonId = Number(ctx.params?.lessonId) || 0;
  const before = Number(ctx.params?.milliseconds) || ctx.server.now();
  const size = Math.min(PAGE_SIZE_MAX, Math.max(1, Number.parseInt(ctx.params?.size, 10) || 20));
  // A live lesson's history is its room's chat; another lesson's is made up,
  // oldest first, 40 s apart, the newest 40 s before the time asked about.
  const room = findLesson(lessonId)?.[4] === 'live' ? ctx.server.chat?.historyOf(lessonId) : null;
  const made = (n) => Array.from({ length: n }, (_, i) => chatEntry(lessonId, i, before - (n - i) * 40000));
  const all = room ? room.filter((message) => message.createTime < before) : made(historyLength(lessonId));
  const count = all.length;
  const pages = Math.max(1, Math.ceil(count / size));
  const asked = ctx.params?.page;
  const index = asked === undefined || asked === null ? pages - 1 : Math.max(0, Math.min(pages - 1, Number(asked)));
  return ok({ index, count, chatLogDatas: all.slice(index * size, (index + 1) * size) });
}

function playback(ctx) {
  const row = findLesson(Number.parseInt(ctx.params?.lessonId, 10));
  if (!row || row[4] !== 'replay') return refuse('404', '回放不存在');
  const chat = (row[5] ?? {}).chat
    ? Array.from({ length: 24 }, (_, i) => {
      const [, nickname, type] = SPEAKERS[(i * 5 + row[0]) % SPEAKERS.length];
      // Spread over the recording's 6 minutes, so the replay follows its clock to the end.
      return { nickname, type, content: LINES[(i * 3 + row[0]) % LINES.length], seconds: 5 + i * 15, contentType: 1 };
    }).reverse()
    : [];
  return ok({ lesson: lessonRecord(ctx, row), chatLogs: chat });
}

// ---- credentials and pages ------------------------------------------------------

function credentials(ctx) {
  const { account, password } = ctx.params ?? {};
  if (!account || !password) return ok({});
  const known = ctx.accounts.find((entry) => entry.uName === account);
  if (!known || known.password !== password) return refuse('001', '账号或密码错误');
  const credential = `${crypto.randomBytes(6).toString('hex')}+/=`;
  ctx.state.credentials[credential] = { uid: String(known.userInfo?.userId ?? ''), spent: false };
  return ok({ credentials: credential });
}

const HTML_TYPE = 'text/html; charset=utf-8';
const html = (title, body) => ({ raw: `<!DOCTYPE html><html><head><meta charset="utf-8"><title>${title}</title>
<meta name="viewport" content="width=device-width"><style>body{font-family:sans-serif;margin:0;padding:12px;color:#222}
h1{font-size:22px;color:#00adc4}p{font-size:16px;line-height:1.6}.price{color:#ff7929;font-size:20px}</style></head>
<body>${body}</body></html>`, contentType: HTML_TYPE });

function salesPage(ctx) {
  const id = Number.parseInt(ctx.fields?.courseId_, 10);
  const row = COURSES.find((entry) => entry[0] === id);
  if (!row) return html('课程不存在', '<h1>课程不存在</h1>');
  const credential = ctx.fields?._credentials_to_log ?? '';
  const record = ctx.state.credentials[credential];
  const known = Boolean(record && !record.spent);
  if (record) record.spent = true;
  const price = row[2] === 0 ? '免费' : `¥${(row[2] / 100).toFixed(2)}`;
  return html(row[1], `<h1 id="title">${row[1]}</h1><p class="price">${price}</p>
<p>共 ${row[6]} 课时，${row[7].slice(0, 10)} 开课，主讲：${row[9].map((key) => TEACHERS[key]).join('、') || '待定'}</p>
<p id="login">${known ? '已登录，可直接报名' : '请先登录后报名'}</p><a id="signup" href="#">立即报名</a>`);
}

function myCoursePage(ctx) {
  const rows = COURSES.filter((row) => (BOUGHT_BY[uidOf(ctx)] ?? []).includes(row[0]));
  return html('我的课程', `<h1>我的课程</h1>${rows.map((row) => `<p>${row[1]}</p>`).join('') || '<p>还没有报名的课程</p>'}`);
}

function liveCourseInfo(ctx) {
  const id = Number.parseInt(ctx.params?.courseId, 10);
  const row = COURSES.find((entry) => entry[0] === id);
  if (!row) return refuse('404', '课程不存在');
  const signedUp = (BOUGHT_BY[uidOf(ctx)] ?? []).includes(id);
  return ok({
    signStatus: signedUp ? 2 : 1,
    course: {
      id, courseTitle: row[1], teacherName: TEACHERS[row[9][0]] ?? '', lessonCount: row[6], price: row[2],
      _live_course_info_wap_url: `https://www.example.cn/liveCourse/info?courseId_=${id}`,
    },
  });
}

const ROUTES = {
  'api/liveCourse/list': (ctx) => ok({ liveCourseList: page(ctx.params, COURSES).map((row) => courseRecord(ctx, row, uidOf(ctx))) }),
  'livePersonal/myCourse/list': (ctx) => {
    const mine = COURSES.filter((row) => (BOUGHT_BY[uidOf(ctx)] ?? []).includes(row[0]));
    return ok({ myCourseList: page(ctx.params, mine).map((row) => courseRecord(ctx, row, uidOf(ctx))) });
  },
  'livePersonal/lessons': lessons,
  'api/liveCourse/enterRoom': enterRoom,
  'chatlog/liveChatLog': chatLog,
  'liveLesson/playback': playback,
  'credentials/generate': credentials,
  'api/liveCourse/info': liveCourseInfo,
  '/liveCourse/info': salesPage,
  '/livePersonal/myCourse/list': myCoursePage,
};

module.exports = {
  paths: [...Object.keys(ROUTES), ...Object.keys(TEACHERS).map((key) => `live/avatar/${key}`)],
  initialState: () => ({ credentials: {} }),
  handle(ctx) {
    if (ctx.path.startsWith('live/avatar/')) {
      return { rawBase64: avatarPng(ctx.path.slice('live/avatar/'.length)).toString('base64'), contentType: 'image/png' };
    }
    return ROUTES[ctx.path](ctx);
  },
};
