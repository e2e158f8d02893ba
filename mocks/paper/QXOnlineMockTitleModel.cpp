/*
 * Registers the stem-fragment model through QD_REGISTER_CLASS; its fields are all declared in the
 * header.
 */
#include "mocks/paper/QXOnlineMockTitleModel.h"

QD_REGISTER_CLASS(QXOnlineMockTitleModel);
