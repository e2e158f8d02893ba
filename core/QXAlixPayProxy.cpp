#include "core/QXAlixPayProxy.h"

QD_REGISTER_CLASS(QXAlixPayProxy);

bool QXAlixPayProxy::handleResultUrl(const std::string&) { return false; }
