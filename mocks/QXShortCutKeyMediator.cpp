#include "mocks/QXShortCutKeyMediator.h"

QD_REGISTER_CLASS(QXShortCutKeyMediator);
