// The update the start data offers ("version"). Filled by fnd::mapping, each
// entry under its field's name ("paltform" as the server spells it).
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "platform/foundation/Object.h"

class QXStartDataVersionModel : public fnd::Object {
public:
    long long appSize = 0;
    long long paltform = 0;
    long long isImportant = 0;
    std::string versionNo;
    std::string versionName;
    std::string appName;
    std::string apkName;
    std::string appIcon;
    std::string lowestPlatformVersion;
    std::string versionDesc;
    std::string createDate;
    std::string downloadPath;
    std::string channelNo;

    BOOST_DESCRIBE_CLASS(QXStartDataVersionModel, (),
                         (appSize, paltform, isImportant, versionNo, versionName, appName, apkName, appIcon,
                          lowestPlatformVersion, versionDesc, createDate, downloadPath, channelNo),
                         (), ())
};
