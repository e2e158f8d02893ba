// The mock exam lists and details. For now what in-app links need: one
// online mock by its subject id ("onlineExam/info" with {"subjectInfoId"}),
// with the loading box "正在加载..." on the navigation controller's view
// while it runs. A reply gives the record of its "data" → "subjectInfo" (a
// record of zeros when that is missing); a failed transfer gives nothing and
// the toast "请求详情数据失败". The lists come with the online mock exams.
#pragma once

#include "core/OnlineExamInfoSource.h"
#include "platform/mvc/Proxy.h"

class QXMocksProxy : public mvc::Proxy, public OnlineExamInfoSource {
public:
    void requestOnlineExamInfoWithSubjectId(long long subjectId, Callback callback) override;
};
