#include "account/QXUserAccountInfoProxy.h"

QD_REGISTER_CLASS(QXUserAccountInfoProxy);
