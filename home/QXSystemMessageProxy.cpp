#include "home/QXSystemMessageProxy.h"

QD_REGISTER_CLASS(QXSystemMessageProxy);
