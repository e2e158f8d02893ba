// The reference analyses of one hand-in as the analysis screen pages them:
// built by the analysis proxy from the server's questions, never read from
// JSON. `doQuestionId` names the hand-in the questions came from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/QXJsonModel.h"
#include "mocks/analysis/QXOnlineMockQuestionInfoListModel.h"
#include "mocks/paper/QXOnlineMockMaterialsModel.h"

class QXOnlineMockAnalyzeModel : public QXJsonModel {
public:
    static constexpr long long kModuleId = 8;  // online-mock work

    long long subjectId = 0;
    long long doQuestionId = 0;
    long long moduleId = kModuleId;
    long long questionType = 0;  // the first question's
    std::string subjectTitle;    // the first question's; the screen's title
    std::vector<QXOnlineMockQuestionInfoListModelPtr> dataArray;
    std::vector<QXOnlineMockMaterialsModelPtr> materialDataArray;  // the parts of the paper kept on the device

    QD_DESCRIBED_CODING(QXOnlineMockAnalyzeModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockAnalyzeModel, (QXJsonModel),
                         (subjectId, doQuestionId, moduleId, questionType, subjectTitle, dataArray, materialDataArray),
                         (), ())
};

using QXOnlineMockAnalyzeModelPtr = std::shared_ptr<QXOnlineMockAnalyzeModel>;
