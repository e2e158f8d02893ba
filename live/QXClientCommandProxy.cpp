#include "live/QXClientCommandProxy.h"

QD_REGISTER_CLASS(QXClientCommandProxy);
