/*
 * Registers the class of a question's option record.
 */
#include "mocks/paper/QXOnlineMockAnswerModel.h"

QD_REGISTER_CLASS(QXOnlineMockAnswerModel);
