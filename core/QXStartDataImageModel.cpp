/*
 * Registers the start-image model class; its fields live in the header.
 */
#include "core/QXStartDataImageModel.h"

QD_REGISTER_CLASS(QXStartDataImageModel);
