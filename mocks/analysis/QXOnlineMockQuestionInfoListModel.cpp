#include "mocks/analysis/QXOnlineMockQuestionInfoListModel.h"

#include "platform/foundation/Value.h"

QD_REGISTER_CLASS(QXOnlineMockQuestionInfoListModel);

bool QXOnlineMockQuestionInfoListModel::isFavourite() const {
    return rememberData && fnd::Value(rememberData->id).integerValue() != 0;
}

QXOnlineMockQuestionAnalyzeModelPtr QXOnlineMockQuestionInfoListModel::firstAnalysis() const {
    return questionAnalysisList.empty() ? nullptr : questionAnalysisList.front();
}
