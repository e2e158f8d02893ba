// The teachers' reference analyses of a handed-in online mock, registered on
// the facade as "QXMocksReferenceAnalyzeProxy".
//
// `requestMocksExamAnalyzeWithParameters` posts "up5/doQuestion/info" with
// the hand-in's `doQuestionId` alone and assembles the reply's questions
// (`assembleModelWithArray`) by the parameters' `analyzeType`: 0 all
// questions, 1 the wrongly answered ones (wrong, or left blank), 2 the one at
// `index`. Every assembly sets both records afresh for that hand-in:
// `dataModel` holds all its questions and `dataMistakeModel` its wrongly
// answered ones, so another hand-in's questions never show.
// A transport failure, a refusal or a reply without a question list, and a
// type 2 index outside the list, all reach the callback as nothing.
//
// `requestUpdateAnalyzeData` posts "up5/questionInfo/info" {"questionIds"}
// and hands back the questions by id (a later one of the same id wins), or
// nothing when it failed; the records are left to the caller.
//
// `mCellIndex` is the page the analysis screen shows; `mSubjectId` the
// subject of the analysis on show (-1 when there is none).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "mocks/analysis/QXOnlineMockAnalyzeModel.h"
#include "platform/mvc/Proxy.h"

class QXMocksReferenceAnalyzeProxy : public mvc::Proxy {
public:
    static constexpr const char* kAnalysisPath = "up5/doQuestion/info";
    static constexpr const char* kRefreshPath = "up5/questionInfo/info";
    static constexpr long long kAllQuestions = 0;
    static constexpr long long kMistakeQuestions = 1;
    static constexpr long long kOneQuestion = 2;

    using Questions = std::vector<QXOnlineMockQuestionInfoListModelPtr>;
    using QuestionsById = std::map<long long, QXOnlineMockQuestionInfoListModelPtr>;
    using AnalyzeCallback = std::function<void(const QXOnlineMockAnalyzeModelPtr& record)>;
    using RefreshCallback = std::function<void(const std::optional<QuestionsById>& questions)>;

    // parameters: {"subjectId", "doQuestionId", "analyzeType", "index"}, numbers.
    void requestMocksExamAnalyzeWithParameters(const fnd::Value& parameters, AnalyzeCallback callback);
    void requestUpdateAnalyzeData(const std::vector<long long>& questionIds, RefreshCallback callback);

    // The record for the parameters' type, or nothing (type 2 out of range).
    QXOnlineMockAnalyzeModelPtr assembleModelWithArray(const Questions& questions, const fnd::Value& parameters);
    // A copy without the questions answered right, in list order.
    static Questions spiltMistakeDataArray(const Questions& questions);
    // The list cut as the assembly cuts it; nothing for type 2 out of range.
    static std::optional<Questions> spiltArrayWithType(long long analyzeType, long long index,
                                                       const Questions& questions);
    // The wrongly answered questions of the analysis on record.
    Questions getMistakeDataArray() const;
    // The questions of an accepted reply's data (elements that do not map are left out).
    static Questions questionsOf(const fnd::Value& data);

    long long mSubjectId = -1;
    long long mCellIndex = 0;
    QXOnlineMockAnalyzeModelPtr dataModel;
    QXOnlineMockAnalyzeModelPtr dataMistakeModel;
};
