/*
 * Registers the exam-point category model; its fields are declared in its header.
 */
#include "mocks/analysis/QXOnlineCategoryDataModel.h"

QD_REGISTER_CLASS(QXOnlineCategoryDataModel);
