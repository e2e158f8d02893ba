// One fragment of a question's stem: HTML text, or a picture's address (the
// question page tells them apart). The analysis records use it too.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXOnlineMockTitleModel : public QXJsonModel {
public:
    long long id = 0;
    long long questionId = 0;  // the owning question
    long long funcType = 0;    // the owning question's kind
    std::string content;
    std::string path;
    long long contentType = 0;  // how the content is shown (the analysis screen reads it)
    long long isRight = 0;

    QD_MOCK_RECORD(QXOnlineMockTitleModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockTitleModel, (QXJsonModel),
                         (id, questionId, funcType, content, path, contentType, isRight), (), ())
};

using QXOnlineMockTitleModelPtr = std::shared_ptr<QXOnlineMockTitleModel>;
