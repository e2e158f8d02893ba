// One analysed question of a hand-in ("up5/doQuestion/info" and
// "up5/questionInfo/info", one element of `questionInfoList`): the stem and
// options, the candidate's answer record (absent for a question left
// blank), the teachers' analyses, the exam point and the candidate's
// favourite and note of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/QXJsonModel.h"
#include "mocks/analysis/QXOnlineCategoryDataModel.h"
#include "mocks/analysis/QXOnlineMockDoQuestionDetailDataModel.h"
#include "mocks/analysis/QXOnlineMockQuestionAnalyzeModel.h"
#include "mocks/analysis/QXOnlineMockQuestionPlatformDataModel.h"
#include "mocks/paper/QXOnlineMockAnswerModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"
#include "mocks/paper/QXOnlineMockNoteModel.h"
#include "mocks/paper/QXOnlineMockRemeberModel.h"
#include "mocks/paper/QXOnlineMockTitleModel.h"

class QXOnlineMockQuestionInfoListModel : public QXJsonModel {
public:
    long long questionType = 0;
    long long questionId = 0;
    long long provinceId = 0;
    long long funcType = 0;  // 2 single choice, 3 multiple choice
    long long subjectQuestionNo = 0;
    long long questionAnalysisAllCount = 0;
    std::string subjectTitle;
    std::string categoryAllName;
    std::string questionResolve;  // HTML
    long long moduleId = 0;
    std::vector<QXOnlineMockTitleModelPtr> questionTitles;
    std::vector<QXOnlineMockAnswerModelPtr> questionAnswers;
    std::vector<QXOnlineMockQuestionAnalyzeModelPtr> questionAnalysisList;
    QXOnlineMockQuestionPlatformDataModelPtr questionPlatformData;
    QXOnlineMockDoQuestionDetailDataModelPtr doQuestionDetailData;
    QXOnlineMockRemeberModelPtr rememberData;
    QXOnlineMockNoteModelPtr noteData;
    QXOnlineCategoryDataModelPtr categoryData;

    // Answered, and answered right.
    bool answeredRight() const { return doQuestionDetailData && doQuestionDetailData->isRight != 0; }
    // A favourite: see `QXOnlineMockRemeberModel::isFavourite`.
    bool isFavourite() const;
    bool hasNote() const { return QXOnlineMockNoteModel::hasNote(noteData); }
    // The first teacher's analysis, or nothing.
    QXOnlineMockQuestionAnalyzeModelPtr firstAnalysis() const;

    QD_MOCK_RECORD(QXOnlineMockQuestionInfoListModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockQuestionInfoListModel, (QXJsonModel),
                         (questionType, questionId, provinceId, funcType, subjectQuestionNo, questionAnalysisAllCount,
                          subjectTitle, categoryAllName, questionResolve, moduleId, questionTitles, questionAnswers,
                          questionAnalysisList, questionPlatformData, doQuestionDetailData, rememberData, noteData,
                          categoryData),
                         (), ())
};

using QXOnlineMockQuestionInfoListModelPtr = std::shared_ptr<QXOnlineMockQuestionInfoListModel>;
