#include "core/QXSystemPayProxy.h"

QD_REGISTER_CLASS(QXSystemPayProxy);
