/*
 * Sends the report request through ServerRequest on the client road, expecting dictionary data. It
 * maps data["examScore"] with QXJsonModel; any failed or unmappable answer reaches the callback as
 * null.
 */
#include "mocks/QXOnlineMockExamsResultsProxy.h"

#include "core/ServerRequest.h"

QD_REGISTER_CLASS(QXOnlineMockExamsResultsProxy);

void QXOnlineMockExamsResultsProxy::requestOnlineMockExamScoreWithSubjectId(long long subjectId, Callback callback) {
    ServerRequest{kReportPath, fnd::Dictionary{{"questionSubjctId", subjectId}}, ServerRequest::Road::Client,
                  ServerRequest::Data::Dictionary}
        .send(this, [callback = std::move(callback)](const ServerAnswer& answer) {
            // A null callback is skipped. A failed answer gives null without reading its data.
            if (callback) callback(answer ? reportOf(answer->data()) : nullptr);
        });
}

QXMockExamScoreModelPtr QXOnlineMockExamsResultsProxy::reportOf(const fnd::Value& data) {
    const fnd::Value examScore = data["examScore"];
    if (!examScore.isDictionary()) return nullptr;
    return QXJsonModel::modelWithDictionary<QXMockExamScoreModel>(examScore);
}
