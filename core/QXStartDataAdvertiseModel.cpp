/*
 * Registers the advertisement model class; its fields and key mapping live in the header.
 */
#include "core/QXStartDataAdvertiseModel.h"

QD_REGISTER_CLASS(QXStartDataAdvertiseModel);
