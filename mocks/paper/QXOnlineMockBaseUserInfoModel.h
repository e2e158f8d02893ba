// The author of a teacher's analysis.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "mocks/paper/QXOnlineMockMapping.h"

// Every field is optional: a missing or null entry leaves its default, zero or no text.
class QXOnlineMockBaseUserInfoModel : public QXJsonModel {
public:
    long long userId = 0;
    long long sex = 0;
    long long type = 0;
    std::string nickName;
    std::string headUrl;  // the portrait's address
    std::string background;
    std::string intro;

    // Reads these fields from the server's JSON by their own names; anything but a dictionary
    // fails the record.
    QD_MOCK_RECORD(QXOnlineMockBaseUserInfoModel)
    BOOST_DESCRIBE_CLASS(QXOnlineMockBaseUserInfoModel, (QXJsonModel),
                         (userId, sex, type, nickName, headUrl, background, intro), (), ())
};

using QXOnlineMockBaseUserInfoModelPtr = std::shared_ptr<QXOnlineMockBaseUserInfoModel>;
