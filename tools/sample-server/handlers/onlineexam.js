'use strict';
// One online mock exam by its subject id ("onlineExam/info" with
// {"subjectInfoId"}), as in-app links and the mock lists ask for it. The
// mocks are kept here with their sign-up counts; an unknown or missing id is
// refused as the product's server does.

const HOUR = 3600 * 1000;

function mocks(now) {
  return {
    123: {
      id: 9001, questionSubjectId: 123, price: 0, buyerCount: 1286, status: 1,
      startTime: now + 26 * HOUR, endTime: now + 28 * HOUR, createTime: now - 72 * HOUR, updateTime: now - HOUR,
      subjectTitle: '2027年国考行测全真模拟（第三期）', author: '李明远',
      description: '本期模考严格按照国考行测题型与题量命题，共135题，限时120分钟，交卷后即可查看成绩与名师解析。',
      startStatus: 0, doExamStatus: 0, buyerStatus: 0, examTime: '12月15日 09:00-11:00',
      shareUrl: 'https://www.example.cn/mock/9001', leftHourToExam: 1560, doTime: 7200,
    },
    456: {
      id: 9002, questionSubjectId: 456, price: 990, buyerCount: 342, status: 1,
      startTime: now - HOUR, endTime: now + HOUR, createTime: now - 240 * HOUR, updateTime: now - 2 * HOUR,
      subjectTitle: '2027年省考申论冲刺模考', author: '王秀华',
      description: '聚焦基层治理与乡村振兴热点，含归纳概括、综合分析、贯彻执行与大作文四道题。',
      startStatus: 1, doExamStatus: 0, buyerStatus: 1, examTime: '进行中',
      shareUrl: 'https://www.example.cn/mock/9002', leftHourToExam: 0, doTime: 9000,
    },
  };
}

function onlineExamInfo(ctx) {
  const id = Number.parseInt(ctx.params?.subjectInfoId, 10);
  const mock = Number.isInteger(id) ? mocks(ctx.server.now())[id] : undefined;
  if (!mock) return { body: { respCode: '404', respDesc: '该模考不存在或已下线' } };
  return { body: { respCode: '000', respDesc: '操作成功', data: { subjectInfo: mock } } };
}

module.exports = {
  paths: ['onlineExam/info'],
  handle: onlineExamInfo,
};
