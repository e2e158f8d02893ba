/*
 * Registers the class of a whole mock paper record.
 */
#include "mocks/paper/QXOnlineMockExaminationDatasModel.h"

QD_REGISTER_CLASS(QXOnlineMockExaminationDatasModel);
