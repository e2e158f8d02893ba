/*
 * Registers the class of one mock question's record.
 */
#include "mocks/paper/QXOnlineMockExaminationPapersModel.h"

QD_REGISTER_CLASS(QXOnlineMockExaminationPapersModel);
