// The candidate's answer record of one analysed question: whether the
// answer was right and the seconds it took (the analysis page reads these two).
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockCategoryDataModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXOnlineMockDoQuestionDetailDataModel : public QXJsonModel {
public:
    long long id = 0;
    long long moduleId = 0;
    long long isRight = 0;  // 1 right, 0 wrong
    long long doTime = 0;   // seconds spent
    long long createTime = 0;
    std::string userChoice;
    fnd::Value userInfoData;  // the answering user, as sent
    QXOnlineMockCategoryDataModelPtr categoryData;

    QD_MOCK_RECORD(QXOnlineMockDoQuestionDetailDataModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockDoQuestionDetailDataModel, (QXJsonModel),
                         (id, moduleId, isRight, doTime, createTime, userChoice, userInfoData, categoryData), (), ())
};

using QXOnlineMockDoQuestionDetailDataModelPtr = std::shared_ptr<QXOnlineMockDoQuestionDetailDataModel>;
