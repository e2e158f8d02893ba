// The teacher who set an online mock, as its score report names them; the
// score sheet's header shows the nickname.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXMockExamScoreAuthorModel : public QXJsonModel {
public:
    long long userId = 0;
    std::string nickname;
    std::string iconname;
    std::string telphone;
    std::string remark;
    std::string sex;

    QD_MOCK_RECORD(QXMockExamScoreAuthorModel)
    BOOST_DESCRIBE_CLASS(QXMockExamScoreAuthorModel, (QXJsonModel), (userId, nickname, iconname, telphone, remark, sex),
                         (), ())
};

using QXMockExamScoreAuthorModelPtr = std::shared_ptr<QXMockExamScoreAuthorModel>;
