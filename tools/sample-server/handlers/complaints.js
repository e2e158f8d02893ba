'use strict';
// Lesson complaints with their device snapshot. Each accepted complaint is
// kept (state.complaints, readable through /_control/state) so a test or a
// person can see what arrived. A complaint without a lesson id is refused.

function text(value) {
  return value === undefined || value === null ? '' : String(value);
}

function addComplaint(ctx) {
  const params = ctx.params ?? {};
  if (text(params.lessonId) === '') return { body: { respCode: '301', respDesc: '缺少课程编号' } };
  const session = ctx.session();
  ctx.state.complaints.push({
    userId: session ? session.uid : null,
    lessonId: text(params.lessonId),
    content: text(params.content),
    device: Object.fromEntries(Object.entries(params).filter(([key]) => key !== 'lessonId' && key !== 'content')),
  });
  return { body: { respCode: '000', respDesc: '吐槽已收到，感谢您的反馈' } };
}

module.exports = {
  paths: ['api/liveCourse/addComplaints'],
  initialState: () => ({ complaints: [] }),
  handle: addComplaint,
};
