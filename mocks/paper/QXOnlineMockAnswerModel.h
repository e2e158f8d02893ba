// One option of a question. Its position in the question's list (from 0) is
// what a choice records; `isRight` marks every right option.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXOnlineMockAnswerModel : public QXJsonModel {
public:
    long long id = 0;
    long long questionId = 0;
    long long funcType = 0;
    std::string content;
    std::string path;
    long long contentType = 0;
    bool isRight = false;

    QD_MOCK_RECORD(QXOnlineMockAnswerModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockAnswerModel, (QXJsonModel),
                         (id, questionId, funcType, content, path, contentType, isRight), (), ())
};

using QXOnlineMockAnswerModelPtr = std::shared_ptr<QXOnlineMockAnswerModel>;
