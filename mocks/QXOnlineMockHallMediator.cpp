#include "mocks/QXOnlineMockHallMediator.h"

QD_REGISTER_CLASS(QXOnlineMockHallMediator);
