// The Alipay service adapter: payment results coming back by URL.
#pragma once

#include <string>

#include "platform/mvc/Proxy.h"

class QXAlixPayProxy : public mvc::Proxy {
public:
    // Looks at an incoming URL; true when it was a payment return.
    virtual bool handleResultUrl(const std::string& url);
};
