#include "account/QXUserLoginMediator.h"

QD_REGISTER_CLASS(QXUserLoginMediator);
