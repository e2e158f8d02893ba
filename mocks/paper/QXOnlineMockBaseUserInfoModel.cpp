/*
 * Registers the class of an analysis author's record.
 */
#include "mocks/paper/QXOnlineMockBaseUserInfoModel.h"

QD_REGISTER_CLASS(QXOnlineMockBaseUserInfoModel);
