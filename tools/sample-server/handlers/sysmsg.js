'use strict';
// The read report of a system message ("sysmsg/editRead" with {"id"}), sent
// when the candidate opens a pushed message. The demo account's messages
// are kept here with their read marks; every report is recorded
// (state.reads, readable through /_control/state) so a test or a person can
// see that it arrived. A report without an id, or of a message that does not
// exist, is refused.
//
// One message's page ("sysmsg/getMsg" with {"id"}): its HTML body under
// data.content, as the page screen shows it; an unknown id is refused.

function messages() {
  return {
    7: { id: 7, type: 2, title: '您提交的课程纠错已有回复', isRead: 0 },
    8: { id: 8, type: 1, title: '您提交的试题纠错已处理', isRead: 0 },
    9: { id: 9, type: 4, title: '感谢您的意见反馈', isRead: 0 },
    12: { id: 12, type: 6, title: '2027年国考报名时间公布', isRead: 0 },
  };
}

function editRead(ctx) {
  const raw = ctx.params?.id;
  const id = Number.parseInt(raw, 10);
  const session = ctx.session();
  ctx.state.reads.push({ id: raw ?? null, userId: session ? session.uid : null });
  if (!Number.isInteger(id)) return { body: { respCode: '301', respDesc: '缺少消息编号' } };
  const message = ctx.state.messages[id];
  if (!message) return { body: { respCode: '404', respDesc: '消息不存在' } };
  message.isRead = 1;
  return { body: { respCode: '000', respDesc: '操作成功' } };
}

const TABLE_STYLE = 'border-collapse:collapse;width:100%;font-size:14px';
const CELL = 'border:1px solid #ccd;padding:6px';

// The pages of the messages, HTML with absolute addresses only (the page
// screen shows them with no base address).
const CONTENTS = {
  7: '<p>您好！您对课程《行测数量关系系统精讲班》第3讲的纠错已核实，讲义第12页的答案已更正为C。感谢您的反馈！</p>',
  8: '<p>您好！您提交的试题纠错（资料分析第5题）已处理，解析已补充计算过程。</p>',
  9: '<p>感谢您的意见反馈，我们已将夜间模式列入下一版本的开发计划。</p>',
  12: `<h3 style="color:#1f3a5f">2027年国考报名时间公布</h3>
<p>2027年度中央机关及其直属机构考试录用公务员公告已发布，请考生留意以下时间安排：</p>
<table style="${TABLE_STYLE}">
<tr><th style="${CELL};background:#eef3fb">事项</th><th style="${CELL};background:#eef3fb">时间</th></tr>
<tr><td style="${CELL}">网上报名</td><td style="${CELL}">10月15日—10月24日</td></tr>
<tr><td style="${CELL}">资格审查</td><td style="${CELL}">10月15日—10月26日</td></tr>
<tr><td style="${CELL}">报名确认</td><td style="${CELL}">11月1日—11月7日</td></tr>
<tr><td style="${CELL}">打印准考证</td><td style="${CELL}">11月23日—11月29日</td></tr>
<tr><td style="${CELL}">公共科目笔试</td><td style="${CELL}">11月30日</td></tr>
</table>
<p>请提前准备好身份证件与近期免冠证件照，祝考试顺利！</p>`,
};

function getMsg(ctx) {
  const id = Number.parseInt(ctx.params?.id, 10);
  if (!Number.isInteger(id)) return { body: { respCode: '301', respDesc: '缺少消息编号' } };
  const message = ctx.state.messages[id];
  if (!message) return { body: { respCode: '404', respDesc: '消息不存在' } };
  return {
    body: { respCode: '000', respDesc: '操作成功', data: { id, title: message.title, content: CONTENTS[id] ?? '' } },
  };
}

const ROUTES = { 'sysmsg/editRead': editRead, 'sysmsg/getMsg': getMsg };

module.exports = {
  paths: Object.keys(ROUTES),
  initialState: () => ({ messages: messages(), reads: [] }),
  handle: (ctx) => ROUTES[ctx.path](ctx),
};
