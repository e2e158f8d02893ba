/*
 * Holds the QD_REGISTER_CLASS entry for the author record declared in its header.
 */
#include "mocks/sheet/QXMockExamScoreAuthorModel.h"

QD_REGISTER_CLASS(QXMockExamScoreAuthorModel);
