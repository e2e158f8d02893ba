#include "core/QXSystemInterceptionCmdMediator.h"

QD_REGISTER_CLASS(QXSystemInterceptionCmdMediator);
