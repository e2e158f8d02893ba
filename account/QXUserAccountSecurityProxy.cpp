#include "account/QXUserAccountSecurityProxy.h"

QD_REGISTER_CLASS(QXUserAccountSecurityProxy);
