#include "core/QXUMMessagePushProxy.h"

QD_REGISTER_CLASS(QXUMMessagePushProxy);
