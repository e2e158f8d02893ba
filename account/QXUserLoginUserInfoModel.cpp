#include "account/QXUserLoginUserInfoModel.h"

QD_REGISTER_CLASS(QXUserLoginUserInfoModel);
