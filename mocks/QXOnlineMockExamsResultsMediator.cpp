#include "mocks/QXOnlineMockExamsResultsMediator.h"

QD_REGISTER_CLASS(QXOnlineMockExamsResultsMediator);
