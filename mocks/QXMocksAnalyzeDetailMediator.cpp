#include "mocks/QXMocksAnalyzeDetailMediator.h"

QD_REGISTER_CLASS(QXMocksAnalyzeDetailMediator);
