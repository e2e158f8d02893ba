/*
 * Registers the error road's record class by name; its fields carry no behaviour.
 */
#include "core/QXUserErrorCodeHandleModel.h"

QD_REGISTER_CLASS(QXUserErrorCodeHandleModel);
