'use strict';
// The product's web site, at the server's root (HomeUrl, outside the API
// prefix), as the in-app browser and the page screen open it:
//   /beforereg   the user agreement, in numbered sections
//   /course      a live course's page (?courseId=, 301 when left out) with
//                the command link "查看课程安排" that opens its lesson list
//   /clientinfo  asks the application for its client information on load
//                ("http://client_info…") and shows the four fields it gets
//                back through notify_client_info, in the page and its title
//   /guide       a second page, reached by a link, for the browser's history
// Pages are answered to whatever host name the client used, so the same
// pages under "localhost" are another site to a client whose HomeUrl is
// 127.0.0.1.

const HTML_TYPE = 'text/html; charset=utf-8';

// The course pages show the courses of the live lessons (livecourse.js).
const COURSES = {
  301: { title: '行测数量关系系统精讲班', teacher: '陈立新', lessons: 24, start: '2027-03-06', price: '199.00' },
  302: { title: '申论大作文高分突破直播课', teacher: '赵雅琴', lessons: 12, start: '2027-03-12', price: '99.00' },
};

const STYLE = `body{font-family:"Noto Sans CJK SC",sans-serif;margin:0;padding:14px 16px;color:#222;background:#fff;line-height:1.7}
h1{font-size:21px;margin:4px 0 12px;color:#1f3a5f}h2{font-size:17px;margin:18px 0 6px;color:#1f3a5f}
p,li{font-size:15px}a.button{display:block;margin:18px 0;padding:11px 0;text-align:center;border-radius:6px;
background:#2f80ed;color:#fff;font-size:17px;text-decoration:none}a{color:#2f80ed}
table{border-collapse:collapse;width:100%;font-size:14px}td,th{border:1px solid #ccd;padding:6px}th{background:#eef3fb;white-space:nowrap}`;

function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);
}

function page(title, body, script = '') {
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>${escapeHtml(title)}</title>
<meta name="viewport" content="width=device-width,initial-scale=1"><style>${STYLE}</style></head>
<body>${body}${script ? `<script>${script}</script>` : ''}</body></html>`;
}

const AGREEMENT_SECTIONS = [
  ['一、协议的范围', [
    '本协议是您与QuorexDurel（以下简称“本平台”）之间就使用本平台提供的题库练习、模拟考试、视频课程与直播课程等服务所订立的协议。',
    '您在注册页面点击同意并完成注册，即表示您已充分阅读、理解并接受本协议的全部内容。如您不同意本协议的任何条款，请停止注册。',
  ]],
  ['二、账号注册与使用', [
    '1. 您应当使用本人真实有效的手机号码注册账号，并按页面提示设置密码。一个手机号码只能注册一个账号。',
    '2. 账号仅限您本人使用，不得出借、转让或出售。因您保管不善导致账号被他人使用的，责任由您自行承担。',
    '3. 您发现账号被盗用或存在安全漏洞时，应立即通过“意见反馈”通知本平台，本平台将协助您处理。',
  ]],
  ['三、隐私保护', [
    '1. 本平台仅为提供服务所必需而收集您的手机号码、昵称、所选考区与学习记录，不会向任何第三方出售您的个人信息。',
    '2. 您的做题记录、笔记与收藏仅用于为您生成学习报告和推荐练习，您可以随时在“个人中心”中查看或删除。',
    '3. 除法律法规另有规定外，未经您的同意，本平台不会公开或向第三方提供您的个人信息。',
  ]],
  ['四、付费服务', [
    '1. 部分模拟考试、视频课程与直播课程为付费服务，价格以购买页面展示为准，您可使用微信支付或支付宝付款。',
    '2. 付费课程自购买成功之日起在有效期内可反复学习；直播课程开课后，未观看的课次可通过回放学习。',
    '3. 因课程未按约定开课等本平台原因造成的损失，您可申请全额退款；已开始学习的课程不支持无理由退款。',
  ]],
  ['五、知识产权', [
    '1. 本平台提供的试题、解析、讲义、视频与直播内容的著作权归本平台或相关权利人所有。',
    '2. 未经书面许可，您不得以录屏、转载、传播、出售等任何方式使用上述内容，亦不得用于任何商业目的。',
  ]],
  ['六、用户行为规范', [
    '您在评论、笔记、问答与直播聊天中发布的内容应当遵守法律法规和公序良俗，不得发布广告、违法或侵害他人权益的信息。违反者本平台有权删除相关内容并视情节暂停或终止账号。',
  ]],
  ['七、协议的变更与终止', [
    '本平台可根据业务调整修改本协议，修改后的协议将在本页面公布。您继续使用本平台服务的，视为接受修改后的协议。',
    '如您对本协议有任何疑问，可通过“意见反馈”与我们联系。',
  ]],
];

function agreement() {
  const sections = AGREEMENT_SECTIONS.map(
    ([heading, paragraphs]) => `<h2>${heading}</h2>${paragraphs.map((p) => `<p>${p}</p>`).join('')}`,
  ).join('\n');
  return page('QuorexDurel用户协议', `<h1>QuorexDurel用户协议</h1><p>更新日期：2026年9月1日</p>${sections}`);
}

function course(url) {
  const id = url.searchParams.get('courseId') || '301';
  const info = COURSES[id];
  if (!info) return page('课程不存在', '<h1>课程不存在</h1><p>该课程已下架或不存在。</p>');
  const command = `_cmdhttp://live_personal_lessons%7C${id}_cmd`;
  return page(info.title, `<h1>${escapeHtml(info.title)}</h1>
<table><tr><th>主讲老师</th><td>${info.teacher}</td></tr><tr><th>课时</th><td>${info.lessons}课时</td></tr>
<tr><th>开课时间</th><td>${info.start}</td></tr><tr><th>价格</th><td>¥${info.price}</td></tr></table>
<p>课程覆盖数量关系全部题型，配套课后练习与直播答疑，适合2027年国考与省考考生。</p>
<a class="button" id="lessons" href="${command}">查看课程安排</a>`);
}

function clientInfo() {
  const body = `<h1>客户端信息</h1><p>本页面向应用请求客户端信息：</p>
<table id="fields"><tr><th>登录凭证</th><td id="cookie">等待中</td></tr><tr><th>设备标识</th><td id="device">等待中</td></tr>
<tr><th>渠道</th><td id="channel">等待中</td></tr><tr><th>版本</th><td id="version">等待中</td></tr></table>
<p id="raw"></p><a href="/guide">下一页</a>`;
  const script = `function notify_client_info(info) {
  var f = String(info).split('|');
  ['cookie', 'device', 'channel', 'version'].forEach(function (id, i) { document.getElementById(id).textContent = f[i] || ''; });
  document.getElementById('raw').textContent = info;
  document.title = info;
}
window.addEventListener('load', function () { location.href = 'http://client_info?from=page'; });`;
  return page('客户端信息', body, script);
}

function guide() {
  return page('2027国考备考指南', `<h1>2027国考备考指南</h1>
<p>第一阶段（3月—6月）：系统学习行测五大模块与申论基础题型，每天完成一套专项练习。</p>
<p>第二阶段（7月—9月）：以真题为主，按时完成整套模拟，整理错题本。</p>
<p>第三阶段（10月—考前）：参加全真模考，调整作答顺序与时间分配。</p>`);
}

const PAGES = {
  '/beforereg': () => agreement(),
  '/course': (url) => course(url),
  '/clientinfo': () => clientInfo(),
  '/guide': () => guide(),
};

module.exports = {
  pages: true,
  paths: Object.keys(PAGES),
  handle(ctx) {
    const url = new URL(ctx.request.url, 'http://127.0.0.1');
    return { raw: PAGES[ctx.path](url), contentType: HTML_TYPE };
  },
};
