#include "core/QXSystemMonitorsMediator.h"

QD_REGISTER_CLASS(QXSystemMonitorsMediator);
