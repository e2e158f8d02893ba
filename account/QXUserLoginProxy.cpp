#include "account/QXUserLoginProxy.h"

QD_REGISTER_CLASS(QXUserLoginProxy);
