/*
 * Registers the empty time proxy class with the class registry.
 */
#include "mocks/QXMocksTimeProxy.h"

QD_REGISTER_CLASS(QXMocksTimeProxy);
