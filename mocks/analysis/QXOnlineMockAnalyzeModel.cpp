/*
 * Registers the paged analysis model; all of its members are in its header.
 */
#include "mocks/analysis/QXOnlineMockAnalyzeModel.h"

QD_REGISTER_CLASS(QXOnlineMockAnalyzeModel);
