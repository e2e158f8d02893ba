// The paper of one online mock as the exam hall sits it: put together from
// the questions of "onlineExam/startExam" and the parts of "subject/part"
// (never mapped from one reply), and kept whole in the local mock database.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockExaminationPapersModel.h"
#include "mocks/paper/QXOnlineMockMaterialsModel.h"

class QXOnlineMockExaminationDatasModel : public QXJsonModel {
public:
    static constexpr long long kModuleId = 8;  // online-mock work

    long long moduleId = kModuleId;
    long long subjectId = 0;
    long long questionType = 0;  // the first question's
    long long doTime = 0;        // the exam's length in seconds, as the mock list gave it
    std::string subjectTitle;    // the first question's; the hall's title
    std::vector<QXOnlineMockExaminationPapersModelPtr> dataArray;   // the questions in paper order
    std::vector<QXOnlineMockMaterialsModelPtr> dataMaterialsArray;  // the parts, in the server's order

    QD_DESCRIBED_CODING(QXOnlineMockExaminationDatasModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockExaminationDatasModel, (QXJsonModel),
                         (moduleId, subjectId, questionType, doTime, subjectTitle, dataArray, dataMaterialsArray), (),
                         ())
};

using QXOnlineMockExaminationDatasModelPtr = std::shared_ptr<QXOnlineMockExaminationDatasModel>;
