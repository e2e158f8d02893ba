/*
 * Holds the QD_REGISTER_CLASS entry for the category record declared in its header.
 */
#include "mocks/sheet/QXMockExamScoreCategoryModel.h"

QD_REGISTER_CLASS(QXMockExamScoreCategoryModel);
