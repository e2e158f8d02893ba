#include "mocks/QXMocksProxy.h"

QD_REGISTER_CLASS(QXMocksProxy);
