#include "core/QXUMSocialProxy.h"

QD_REGISTER_CLASS(QXUMSocialProxy);
