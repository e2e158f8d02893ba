'use strict';
// A live course's sign-up state and pages ("api/liveCourse/info" with
// {"courseId"}), as in-app links ask for it: "signStatus" 2 once the
// candidate is signed up (the lesson list opens), 1 otherwise (the course's
// sales page opens). Course 301 is one the demo account has bought; a
// caller without a session is never signed up. An unknown id is refused.

const COURSES = {
  301: { id: 301, courseTitle: '行测数量关系系统精讲班', teacherName: '陈立新', lessonCount: 24, price: 19900 },
  302: { id: 302, courseTitle: '申论大作文高分突破直播课', teacherName: '赵雅琴', lessonCount: 12, price: 9900 },
};
const BOUGHT_BY = { 301: ['10001'] };

function liveCourseInfo(ctx) {
  const id = Number.parseInt(ctx.params?.courseId, 10);
  const course = COURSES[id];
  if (!course) return { body: { respCode: '404', respDesc: '课程不存在' } };
  const session = ctx.session();
  const signedUp = Boolean(session && (BOUGHT_BY[id] ?? []).includes(session.uid));
  return {
    body: {
      respCode: '000',
      respDesc: '操作成功',
      data: {
        signStatus: signedUp ? 2 : 1,
        course: { ...course, _live_course_info_wap_url: `https://www.example.cn/liveCourse/info?courseId_=${id}` },
      },
    },
  };
}

module.exports = {
  paths: ['api/liveCourse/info'],
  handle: liveCourseInfo,
};
