#include "core/QXWeChatProxy.h"

QD_REGISTER_CLASS(QXWeChatProxy);

bool QXWeChatProxy::HandleOpenURLl(const std::string&) { return false; }
