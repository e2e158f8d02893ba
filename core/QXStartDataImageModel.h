// One start-image entry of the start data ("startImage1", "startImage2"):
// which pictures to show at start, between when and when, and the in-app
// command a tap on them runs. Filled by fnd::mapping, each entry under its
// field's name; `imgList` holds texts (picture addresses).
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

class QXStartDataImageModel : public fnd::Object {
public:
    bool showIcon = false;
    long long showVersion = 0;
    std::string startTime;  // "yyyy-MM-dd HH:mm:ss"
    std::string endTime;
    std::string cmd;  // an in-app command
    std::vector<std::string> imgList;

    BOOST_DESCRIBE_CLASS(QXStartDataImageModel, (), (showIcon, showVersion, startTime, endTime, cmd, imgList), (), ())
};
