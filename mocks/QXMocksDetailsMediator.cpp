#include "mocks/QXMocksDetailsMediator.h"

QD_REGISTER_CLASS(QXMocksDetailsMediator);
