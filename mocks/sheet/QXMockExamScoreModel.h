// A candidate's score report in one online mock, as "examScore" of
// "onlineExam/getUserExamReport" (or of a hand-in's reply) carries it. Every
// field is optional: a missing key leaves it 0 or empty. The parts carry
// `doRightNos`, the numbers answered right.
//
//   auto report = QXJsonModel::modelWithDictionary<QXMockExamScoreModel>(reply["data"]["examScore"]);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"
#include "mocks/paper/QXOnlineMockMaterialsModel.h"
#include "mocks/sheet/QXMockExamScoreAuthorModel.h"
#include "mocks/sheet/QXMockExamScoreCategoryModel.h"

class QXMockExamScoreModel : public QXJsonModel {
public:
    long long rank = 0;
    long long doTotal = 0;
    long long questionSubjectId = 0;
    long long doQuestionId = 0;
    long long score = 0;
    long long submitTime = 0;
    long long doTime = 0;  // seconds
    long long doSpeed = 0;
    long long isExamScorePublish = 0;
    long long leftTime = 0;
    std::string examScorePublishTime;  // as the server words it ("12月20日 18:00")
    std::string advise;
    std::string shareUrl;
    std::string tip;
    std::string subjectTitle;
    QXMockExamScoreAuthorModelPtr author;
    std::vector<QXMockExamScoreCategoryModelPtr> categoryList;
    std::vector<QXOnlineMockMaterialsModelPtr> subjectPartList;

    QD_MOCK_RECORD(QXMockExamScoreModel)
    BOOST_DESCRIBE_CLASS(QXMockExamScoreModel, (QXJsonModel),
                         (rank, doTotal, questionSubjectId, doQuestionId, score, submitTime, doTime, doSpeed,
                          isExamScorePublish, leftTime, examScorePublishTime, advise, shareUrl, tip, subjectTitle,
                          author, categoryList, subjectPartList),
                         (), ())
};

using QXMockExamScoreModelPtr = std::shared_ptr<QXMockExamScoreModel>;
