/*
 * Registers the analysed-question model and gives its favourite test and first-analysis lookup,
 * both read from the parsed fields.
 */
#include "mocks/analysis/QXOnlineMockQuestionInfoListModel.h"

QD_REGISTER_CLASS(QXOnlineMockQuestionInfoListModel);

bool QXOnlineMockQuestionInfoListModel::isFavourite() const {
    return QXOnlineMockRemeberModel::isFavourite(rememberData);
}

QXOnlineMockQuestionAnalyzeModelPtr QXOnlineMockQuestionInfoListModel::firstAnalysis() const {
    // An empty list gives nullptr rather than calling front() on it.
    return questionAnalysisList.empty() ? nullptr : questionAnalysisList.front();
}
