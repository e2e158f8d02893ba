/*
 * Registers the class of an analyses' category record.
 */
#include "mocks/paper/QXOnlineMockCategoryDataModel.h"

QD_REGISTER_CLASS(QXOnlineMockCategoryDataModel);
