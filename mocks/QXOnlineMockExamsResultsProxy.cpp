#include "mocks/QXOnlineMockExamsResultsProxy.h"

QD_REGISTER_CLASS(QXOnlineMockExamsResultsProxy);
