#include "core/QXAdvertisementProxy.h"

QD_REGISTER_CLASS(QXAdvertisementProxy);
