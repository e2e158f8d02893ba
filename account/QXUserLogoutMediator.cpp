#include "account/QXUserLogoutMediator.h"

QD_REGISTER_CLASS(QXUserLogoutMediator);
