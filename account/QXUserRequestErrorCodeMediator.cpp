#include "account/QXUserRequestErrorCodeMediator.h"

QD_REGISTER_CLASS(QXUserRequestErrorCodeMediator);
