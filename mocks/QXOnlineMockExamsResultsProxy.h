// The score report of a handed-in online mock, registered on the facade as
// "QXOnlineMockExamsResultsProxy". It posts "onlineExam/getUserExamReport"
// {"questionSubjctId": the subject id} (the server's spelling) and hands the
// reply's data → "examScore" to the callback as a QXMockExamScoreModel, or
// nothing: a transport failure, a refusal, a reply without "examScore" or
// one that does not map all end the same way, so the caller has one case.
// The callback runs on the UI thread, never inside the call, and not at all
// once the proxy is gone.
#pragma once

#include <functional>

#include "mocks/sheet/QXMockExamScoreModel.h"
#include "platform/mvc/Proxy.h"

class QXOnlineMockExamsResultsProxy : public mvc::Proxy {
public:
    static constexpr const char* kReportPath = "onlineExam/getUserExamReport";
    using Callback = std::function<void(const QXMockExamScoreModelPtr& report)>;

    void requestOnlineMockExamScoreWithSubjectId(long long subjectId, Callback callback);

    // The report an accepted reply's data carries, or nothing.
    [[nodiscard]] static QXMockExamScoreModelPtr reportOf(const fnd::Value& data);
};
