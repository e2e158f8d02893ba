#include "mocks/QXMocksMediator.h"

QD_REGISTER_CLASS(QXMocksMediator);
