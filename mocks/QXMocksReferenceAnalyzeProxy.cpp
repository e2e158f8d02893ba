#include "mocks/QXMocksReferenceAnalyzeProxy.h"

QD_REGISTER_CLASS(QXMocksReferenceAnalyzeProxy);
