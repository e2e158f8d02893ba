#include "mocks/QXMocksPayMediator.h"

QD_REGISTER_CLASS(QXMocksPayMediator);
