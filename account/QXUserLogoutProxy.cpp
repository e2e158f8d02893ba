#include "account/QXUserLogoutProxy.h"

QD_REGISTER_CLASS(QXUserLogoutProxy);
