/*
 * Registers the version-offer model class; its fields live in the header.
 */
#include "core/QXStartDataVersionModel.h"

QD_REGISTER_CLASS(QXStartDataVersionModel);
