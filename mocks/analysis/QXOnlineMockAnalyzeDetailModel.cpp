/*
 * Registers the lesson model and answers isFavourite from its remember record.
 */
#include "mocks/analysis/QXOnlineMockAnalyzeDetailModel.h"

QD_REGISTER_CLASS(QXOnlineMockAnalyzeDetailModel);

bool QXOnlineMockAnalyzeDetailModel::isFavourite() const { return QXOnlineMockRemeberModel::isFavourite(remember); }
