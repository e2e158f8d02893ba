/*
 * Only registers the platform-figures model class through QD_REGISTER_CLASS.
 */
#include "mocks/analysis/QXOnlineMockQuestionPlatformDataModel.h"

QD_REGISTER_CLASS(QXOnlineMockQuestionPlatformDataModel);
