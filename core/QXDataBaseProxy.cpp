#include "core/QXDataBaseProxy.h"

QD_REGISTER_CLASS(QXDataBaseProxy);
