// The platform's figures of an analysed question; kept, not shown.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

// Holds seven counters and times of one analysed question, all plain integers with no behaviour of
// their own.
class QXOnlineMockQuestionPlatformDataModel : public QXJsonModel {
public:
    // Every field starts at 0 until it is set.
    long long id = 0;
    long long doTime = 0;
    long long createCount = 0;
    long long rightCount = 0;
    long long updateTime = 0;
    long long questionId = 0;
    long long createTime = 0;

    // All seven fields are listed for Boost.Describe, so reflection-driven code sees each of them;
    // a field added above but not here stays invisible to it.
    QD_MOCK_RECORD(QXOnlineMockQuestionPlatformDataModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockQuestionPlatformDataModel, (QXJsonModel),
                         (id, doTime, createCount, rightCount, updateTime, questionId, createTime), (), ())
};

using QXOnlineMockQuestionPlatformDataModelPtr = std::shared_ptr<QXOnlineMockQuestionPlatformDataModel>;
