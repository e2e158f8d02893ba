#include "mocks/QXMocksReferenceAnalyzeMediator.h"

QD_REGISTER_CLASS(QXMocksReferenceAnalyzeMediator);
