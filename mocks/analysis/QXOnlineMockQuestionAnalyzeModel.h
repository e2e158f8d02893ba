// One teacher's analysis of a question: the first one of a question gives
// the link shared from the analysis and the teacher's picture.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockBaseUserInfoModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXOnlineMockQuestionAnalyzeModel : public QXJsonModel {
public:
    long long id = 0;
    long long updateTime = 0;
    long long mediaType = 0;
    long long recommendCount = 0;
    long long voteCount = 0;
    long long type = 0;
    long long voteFlag = 0;
    long long commentCount = 0;
    std::string textContent;
    std::string shareUrl;
    std::string content;
    QXOnlineMockBaseUserInfoModelPtr userInfo;  // the teacher

    QD_MOCK_RECORD(QXOnlineMockQuestionAnalyzeModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockQuestionAnalyzeModel, (QXJsonModel),
                         (id, updateTime, mediaType, recommendCount, voteCount, type, voteFlag, commentCount,
                          textContent, shareUrl, content, userInfo),
                         (), ())
};

using QXOnlineMockQuestionAnalyzeModelPtr = std::shared_ptr<QXOnlineMockQuestionAnalyzeModel>;
