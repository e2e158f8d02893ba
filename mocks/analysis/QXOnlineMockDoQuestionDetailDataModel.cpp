/*
 * Registers the answer record model; its fields are declared in its header.
 */
#include "mocks/analysis/QXOnlineMockDoQuestionDetailDataModel.h"

QD_REGISTER_CLASS(QXOnlineMockDoQuestionDetailDataModel);
