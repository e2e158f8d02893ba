/*
 * Registers the teacher analysis model; its fields are declared in its header.
 */
#include "mocks/analysis/QXOnlineMockQuestionAnalyzeModel.h"

QD_REGISTER_CLASS(QXOnlineMockQuestionAnalyzeModel);
