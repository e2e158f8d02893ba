// Ready-to-show texts about the device and the application.
#pragma once

#include <string>

class QXSysytemParameters {
public:
    // The application's short version ("CFBundleShortVersionString"), "无法获取" when there is none.
    static std::string curClientVersion();
};
