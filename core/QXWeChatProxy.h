// The WeChat service adapter: payments and share results coming back by URL.
#pragma once

#include <string>

#include "platform/mvc/Proxy.h"

class QXWeChatProxy : public mvc::Proxy {
public:
    // Takes a URL that came back from the WeChat application; true when handled.
    virtual bool HandleOpenURLl(const std::string& url);
};
