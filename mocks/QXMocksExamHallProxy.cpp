/*
 * Only registers the proxy class, which adds no members.
 */
#include "mocks/QXMocksExamHallProxy.h"

QD_REGISTER_CLASS(QXMocksExamHallProxy);
