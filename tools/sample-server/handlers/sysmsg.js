'use strict';
// The read report of a system message ("sysmsg/editRead" with {"id"}), sent
// when the candidate opens a pushed message. The demo account's messages
// are kept here with their read marks; every report is recorded
// (state.reads, readable through /_control/state) so a test or a person can
// see that it arrived. A report without an id, or of a message that does not
// exist, is refused.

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

module.exports = {
  paths: ['sysmsg/editRead'],
  initialState: () => ({ messages: messages(), reads: [] }),
  handle: editRead,
};
