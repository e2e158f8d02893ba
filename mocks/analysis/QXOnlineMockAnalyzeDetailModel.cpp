#include "mocks/analysis/QXOnlineMockAnalyzeDetailModel.h"

#include "platform/foundation/Value.h"

QD_REGISTER_CLASS(QXOnlineMockAnalyzeDetailModel);

bool QXOnlineMockAnalyzeDetailModel::isFavourite() const {
    return remember && fnd::Value(remember->id).integerValue() != 0;
}
