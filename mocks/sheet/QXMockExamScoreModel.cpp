/*
 * Registers the score report model; its fields and their JSON mapping are declared in the header.
 */
#include "mocks/sheet/QXMockExamScoreModel.h"

QD_REGISTER_CLASS(QXMockExamScoreModel);
