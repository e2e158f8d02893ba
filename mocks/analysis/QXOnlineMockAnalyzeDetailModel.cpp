#include "mocks/analysis/QXOnlineMockAnalyzeDetailModel.h"

QD_REGISTER_CLASS(QXOnlineMockAnalyzeDetailModel);
