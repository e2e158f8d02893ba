// A candidate's results in one question category of an online mock.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

// The BOOST_DESCRIBE_CLASS list below names all eight fields, one for one with the declared
// members.
class QXMockExamScoreCategoryModel : public QXJsonModel {
public:
    // Every number starts at 0 and the name starts empty until set.
    long long id = 0;
    long long pid = 0;
    long long questionCount = 0;
    // Nothing here keeps userDoRightCount within userDoCount, or either one within questionCount;
    // they stay as given.
    long long userDoRightCount = 0;
    long long userDoCount = 0;
    long long rank = 0;
    long long doUsersCount = 0;
    std::string name;

    QD_MOCK_RECORD(QXMockExamScoreCategoryModel)
    BOOST_DESCRIBE_CLASS(QXMockExamScoreCategoryModel, (QXJsonModel),
                         (id, pid, questionCount, userDoRightCount, userDoCount, rank, doUsersCount, name), (), ())
};

using QXMockExamScoreCategoryModelPtr = std::shared_ptr<QXMockExamScoreCategoryModel>;
