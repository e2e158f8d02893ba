#include "account/QXUserAccountSecurityMediator.h"

QD_REGISTER_CLASS(QXUserAccountSecurityMediator);
