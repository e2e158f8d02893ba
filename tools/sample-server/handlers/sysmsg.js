'use strict';
// System messages, per user (the session's uid), with their read marks:
//   sysmsg/listMsg {page, size}        the user's messages, newest first, pages from 1;
//                                      "size" comes as text or number
//   sysmsg/editRead {id}               marks one read; every report is recorded
//                                      (state.reads) so a test can see that it arrived
//   sysmsg/getMsg {id}                 one message: a page message's HTML under
//                                      data.content, or a correction's answer
//                                      (correctContent, content, correctDate ms,
//                                      questionId or resolveId, createTime text)
//   suggestion/back {id}               a feedback with its reply: content, reply,
//                                      createTime and updateTime ("yyyy-MM-dd HH:mm:ss"),
//                                      image1..3 (addresses this server serves)
//   livePersonal/liveNotice {msgId}    a live-lesson notice: noticeData {lessonId,
//                                      lessonStatus 1 live / -1 ended / 0 not begun,
//                                      leftTime seconds, liveCourseData}
//   suggestion (multipart)             a feedback: "content", "platform", up to
//                                      three pictures as "files[]"; kept per user
//   GET suggestion/picture?id=&n=      the n-th picture of a feedback
// POST /_control/sysmsg {"answer": feedbackId, "reply": text} answers a stored
// feedback: it then arrives as a type-4 message with its reply.
const { avatarPng } = require('../lib/avatar');

const DEMO_UID = '10001';
const PAGE_SIZE_MAX = 50;
const MAX_PICTURE_BYTES = 5 * 1024 * 1024;
const MAX_PICTURES = 3;
const MAX_CONTENT = 1000;
const HOUR = 3600 * 1000;
const DAY = 24 * HOUR;

const ok = (data, respDesc = '操作成功') => ({ body: { respCode: '000', respDesc, ...(data === undefined ? {} : { data }) } });
const refuse = (respCode, respDesc) => ({ body: { respCode, respDesc } });
const pad = (n) => String(n).padStart(2, '0');
const dateText = (ms) => {
  const d = new Date(ms);
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())} ${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
};

// The live lessons the notices name (the live courses' data): one live now,
// one ended with a recording, one tomorrow evening.
const NOTICE_LESSONS = {
  31: { lessonId: 30103, kind: 'live', course: 301 },
  32: { lessonId: 30101, kind: 'ended', course: 301 },
  33: { lessonId: 30104, kind: 'tomorrow', course: 301 },
};
const COURSES = {
  301: {
    courseTitle: '行测数量关系系统精讲班', lessonCount: '24',
    startTime: '2026-12-01 19:00:00', endTime: '2027-01-20 21:00:00',
    teachers: [['t1', '陈立新'], ['t3', '欧阳晓明']],
    description: `<h3 style="color:#24ACC7">本节课你将学到</h3>
<ul><li>工程问题的三种解法：设总量、赋效率、列方程</li><li>交替合作与多人合作的快速建模</li>
<li>十道真题现场精讲，课后讲义同步下发</li></ul>
<p>请提前十分钟进入教室，准备好草稿纸。直播结束后可在“我的直播”中观看回放。</p>`,
  },
};

// The demo account's messages, newest first once sorted: 23 messages, so the
// list comes in pages of 10, 10 and 3. id, type, title, hours ago, extras.
const SEED = [
  [31, 10, '【直播提醒】工程问题的三种解法正在直播，快进教室', 1],
  [33, 10, '【直播提醒】明晚19:00 行程问题与相对速度开讲', 2],
  [32, 10, '【直播回放】数字推理的基本规律已可回看', 5],
  [8, 1, '您提交的试题纠错已处理', 8, { questionId: '10001', correctContent: '第1题的解析里“缓解”和“缓和”的辨析写反了，请核对。', content: '您好！经核实，解析中的辨析已更正，感谢您帮助我们完善题库。' }],
  [7, 2, '您提交的课程纠错已有回复', 20, { resolveId: '5203', correctContent: '讲解第3页例题的答案应为C，讲义写成了B。', content: '您好！经核实，讲义第3页例题的答案已更正为C。感谢您的反馈！' }],
  [9, 4, '感谢您的意见反馈', 26, { suggestionId: 501 }],
  [12, 6, '2027年国考报名时间公布', 30],
  [34, 10, '【直播提醒】申论大作文冲刺课今晚19:30开讲', 48, { lessonId: 30103 }],
  [35, 6, '【备考指南】行测时间分配的五个建议', 60],
  [36, 1, '您提交的试题纠错已处理（判断推理第8题）', 72, { questionId: '10002', correctContent: '选项B与C的表述重复。', content: '已核实并修改选项表述，谢谢！' }],
  [37, 6, '【公告】题库新增2026年各省联考真题', 80],
  [38, 2, '您提交的课程纠错已有回复（申论第2讲）', 96, { resolveId: '5204', correctContent: '视频第12分钟的板书与讲义不一致。', content: '已按讲义更正板书说明，感谢指正。' }],
  [39, 6, '【活动】十二月打卡挑战赛开始报名', 110],
  [40, 6, '【备考指南】申论材料阅读的三步法', 130],
  [41, 1, '您提交的试题纠错已处理（常识判断第3题）', 150, { questionId: '10003', correctContent: '题干里的年份写错了。', content: '年份已更正为2025年。' }],
  [42, 6, '【公告】春节期间客服时间调整', 170],
  [43, 6, '【备考指南】面试结构化答题的开头怎么说', 190],
  [44, 2, '您提交的课程纠错已有回复（面试第5讲）', 210, { resolveId: '5205', correctContent: '第5讲的音频有杂音。', content: '已重新上传清晰版本。' }],
  [45, 6, '【活动】模考大赛第三季成绩公布', 230],
  [46, 6, '【公告】App 新版本已上线', 250],
  [47, 1, '您提交的试题纠错已处理（数量关系第12题）', 270, { questionId: '10004', correctContent: '答案解析缺少计算步骤。', content: '已补充完整的计算过程。' }],
  [48, 6, '【备考指南】常识判断的积累方法', 300],
  [49, 6, '【公告】欢迎使用系统消息', 400],
];

const PAGES = {
  12: `<h3 style="color:#1f3a5f">2027年国考报名时间公布</h3>
<p>2027年度中央机关及其直属机构考试录用公务员公告已发布，请考生留意以下时间安排：</p>
<table style="border-collapse:collapse;width:100%;font-size:14px">
<tr><th style="border:1px solid #ccd;padding:6px;background:#eef3fb">事项</th><th style="border:1px solid #ccd;padding:6px;background:#eef3fb">时间</th></tr>
<tr><td style="border:1px solid #ccd;padding:6px">网上报名</td><td style="border:1px solid #ccd;padding:6px">10月15日—10月24日</td></tr>
<tr><td style="border:1px solid #ccd;padding:6px">资格审查</td><td style="border:1px solid #ccd;padding:6px">10月15日—10月26日</td></tr>
<tr><td style="border:1px solid #ccd;padding:6px">报名确认</td><td style="border:1px solid #ccd;padding:6px">11月1日—11月7日</td></tr>
<tr><td style="border:1px solid #ccd;padding:6px">打印准考证</td><td style="border:1px solid #ccd;padding:6px">11月23日—11月29日</td></tr>
<tr><td style="border:1px solid #ccd;padding:6px">公共科目笔试</td><td style="border:1px solid #ccd;padding:6px">11月30日</td></tr>
</table>
<p>请提前准备好身份证件与近期免冠证件照，祝考试顺利！</p>`,
};

function seedMessages(now) {
  const messages = {};
  for (const [id, type, title, hoursAgo, extras = {}] of SEED) {
    messages[id] = { id, uid: DEMO_UID, type, title, createTime: now - hoursAgo * HOUR, isRead: 0, ...extras };
  }
  return messages;
}

// The demo account's earlier feedback, answered, with two pictures.
function seedSuggestions(now) {
  return {
    501: {
      id: 501, uid: DEMO_UID, content: '做题页面的字太小了，希望可以调大字号。', platform: '2',
      createTime: now - 3 * DAY, updateTime: now - 26 * HOUR, reply: '感谢您的建议！新版本已支持在设置中调整字号。',
      pictures: [{ contentType: 'image/png', base64: avatarPng('t2').toString('base64') },
        { contentType: 'image/png', base64: avatarPng('t5').toString('base64') }],
    },
  };
}

function apiBase(ctx) {
  return `http://${ctx.headers.host ?? '127.0.0.1'}${ctx.server?.prefix ?? ''}/qxapp_server/`;
}
const uidOf = (ctx) => ctx.session()?.uid ?? null;
const numberOf = (value) => {
  const n = Number.parseInt(value, 10);
  return Number.isInteger(n) ? n : null;
};
const listed = ({ id, type, title, createTime, isRead, suggestionId }) => (
  { id, type, title, createTime, isRead, ...(suggestionId === undefined ? {} : { suggestionId }) });

function listMsg(ctx) {
  const uid = uidOf(ctx);
  if (!uid) return refuse('302', '请先登录');
  const page = Math.max(1, numberOf(ctx.params?.page) ?? 1);
  const size = Math.min(PAGE_SIZE_MAX, Math.max(1, numberOf(ctx.params?.size) ?? 10));
  const mine = Object.values(ctx.state.messages).filter((m) => m.uid === uid).sort((a, b) => b.createTime - a.createTime || b.id - a.id);
  return ok(mine.slice((page - 1) * size, page * size).map(listed));
}

function editRead(ctx) {
  const raw = ctx.params?.id;
  const id = numberOf(raw);
  const uid = uidOf(ctx);
  ctx.state.reads.push({ id: raw ?? null, userId: uid });
  if (id === null) return refuse('301', '缺少消息编号');
  const message = ctx.state.messages[id];
  if (!message || (uid && message.uid !== uid)) return refuse('404', '消息不存在');
  message.isRead = 1;
  return ok();
}

// A message of the session's user; without a session only announcements
// (type 6), which are the same for everyone.
function messageFor(ctx, id) {
  const message = ctx.state.messages[id];
  if (!message) return null;
  const uid = uidOf(ctx);
  return (uid ? message.uid === uid : message.type === 6) ? message : null;
}

function getMsg(ctx) {
  const id = numberOf(ctx.params?.id);
  if (id === null) return refuse('301', '缺少消息编号');
  const message = messageFor(ctx, id);
  if (!message) return refuse('404', '消息不存在');
  const base = { id, title: message.title, createTime: dateText(message.createTime - 2 * DAY) };
  if (message.type === 1 || message.type === 2) {
    return ok({
      ...base, correctContent: message.correctContent, content: message.content, correctDate: message.createTime,
      questionId: message.questionId ?? '', resolveId: message.resolveId ?? '',
    });
  }
  const content = PAGES[id] ?? `<h3>${message.title.replace(/[<>&]/g, '')}</h3><p>详情请见网站公告栏，祝备考顺利！</p>`;
  return ok({ ...base, content });
}

function suggestionBack(ctx) {
  const uid = uidOf(ctx);
  if (!uid) return refuse('302', '请先登录');
  const id = numberOf(ctx.params?.id);
  const suggestion = id === null ? null : ctx.state.suggestions[id];
  if (!suggestion || suggestion.uid !== uid) return refuse('404', '反馈不存在');
  const data = {
    id, content: suggestion.content, reply: suggestion.reply ?? '',
    createTime: dateText(suggestion.createTime), updateTime: dateText(suggestion.updateTime ?? suggestion.createTime),
  };
  suggestion.pictures.forEach((_, i) => { data[`image${i + 1}`] = `${apiBase(ctx)}suggestion/picture?id=${id}&n=${i + 1}`; });
  return ok(data);
}

function liveNotice(ctx) {
  if (!uidOf(ctx)) return refuse('302', '请先登录');
  const msgId = numberOf(ctx.params?.msgId);
  const message = msgId === null ? null : messageFor(ctx, msgId);
  if (!message || message.type !== 10) return refuse('404', '通知不存在');
  const notice = NOTICE_LESSONS[msgId] ?? { lessonId: message.lessonId, kind: 'live', course: 301 };
  const course = COURSES[notice.course];
  const tomorrowEvening = new Date(ctx.server.now() + DAY);
  tomorrowEvening.setHours(19, 0, 0, 0);
  return ok({
    noticeData: {
      lessonId: notice.lessonId,
      lessonStatus: { live: 1, ended: -1, tomorrow: 0 }[notice.kind],
      leftTime: notice.kind === 'tomorrow' ? Math.round((tomorrowEvening.getTime() - ctx.server.now()) / 1000) : 0,
      liveCourseData: {
        id: notice.course, courseTitle: course.courseTitle, lessonCount: course.lessonCount,
        startTime: course.startTime, endTime: course.endTime, description: course.description,
        teacherList: course.teachers.map(([key, nickName]) => ({ userId: key, nickName, headUrl: `${apiBase(ctx)}live/avatar/${key}`, type: '2' })),
      },
    },
  });
}

// A picture by its bytes, whatever its name or declared type says.
function pictureKind(bytes) {
  if (bytes.length >= 3 && bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff) return 'image/jpeg';
  if (bytes.length >= 8 && bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]))) return 'image/png';
  if (bytes.length >= 4 && bytes.subarray(0, 4).toString('latin1') === 'GIF8') return 'image/gif';
  return null;
}

function suggestion(ctx) {
  const uid = uidOf(ctx);
  if (!uid) return refuse('302', '请先登录');
  const content = String(ctx.fields?.content ?? ctx.params?.content ?? '').trim();
  if (!content) return refuse('301', '反馈内容不能为空');
  if ([...content].length > MAX_CONTENT) return refuse('301', '反馈内容不能超过1000字');
  const parts = (ctx.files ?? []).filter((file) => file.field === 'files[]');
  if (parts.length > MAX_PICTURES) return refuse('301', '最多上传3张图片');
  const pictures = [];
  for (const file of parts) {
    if (file.size > MAX_PICTURE_BYTES) return refuse('301', `图片“${file.filename}”超过5MB，请压缩后再上传`);
    const bytes = Buffer.from(file.base64 ?? '', 'base64');
    const kind = pictureKind(bytes);
    if (!kind) return refuse('301', `文件“${file.filename}”不是图片`);
    pictures.push({ contentType: kind, base64: file.base64 });
  }
  const id = ctx.state.nextSuggestionId++;
  ctx.state.suggestions[id] = {
    id, uid, content, platform: String(ctx.fields?.platform ?? ''), createTime: ctx.server.now(), pictures,
  };
  return ok(undefined, '提交成功，感谢您的反馈！');
}

function picture(ctx) {
  const id = numberOf(ctx.params?.id);
  const n = numberOf(ctx.params?.n);
  const found = id === null || n === null ? null : ctx.state.suggestions[id]?.pictures[n - 1];
  if (!found) return { status: 404, body: { respCode: '404', respDesc: '图片不存在' } };
  return { rawBase64: found.base64, contentType: found.contentType };
}

// Answers a stored feedback: a type-4 message with the reply reaches its user.
function control(body, { server, state }) {
  const invalid = (message) => Object.assign(new Error(message), { status: 400 });
  const id = body.answer === 'latest' ? state.nextSuggestionId - 1 : numberOf(body.answer);
  const stored = id === null ? null : state.suggestions[id];
  if (!stored) throw invalid(`no feedback ${body.answer}`);
  if (typeof body.reply !== 'string' || body.reply.trim() === '') throw invalid('"reply" is a text');
  const now = server.now();
  stored.reply = body.reply;
  stored.updateTime = now;
  const messageId = state.nextMessageId++;
  state.messages[messageId] = {
    id: messageId, uid: stored.uid, type: 4, title: '【意见反馈】您的反馈已有回复', createTime: now, isRead: 0, suggestionId: id,
  };
  return { ok: true, messageId, suggestionId: id };
}

const ROUTES = {
  'sysmsg/listMsg': listMsg,
  'sysmsg/editRead': editRead,
  'sysmsg/getMsg': getMsg,
  'suggestion/back': suggestionBack,
  'livePersonal/liveNotice': liveNotice,
  suggestion,
  'suggestion/picture': picture,
};

module.exports = {
  paths: Object.keys(ROUTES),
  initialState: () => {
    const now = Date.now();
    return { messages: seedMessages(now), suggestions: seedSuggestions(now), reads: [], nextSuggestionId: 502, nextMessageId: 100 };
  },
  handle: (ctx) => ROUTES[ctx.path](ctx),
  control,
};
