/*
 * Registers the row model class through QD_REGISTER_CLASS; the file holds nothing else.
 */
#include "mocks/analysis/QXMocksReferenceAnalyzeViewCellModel.h"

QD_REGISTER_CLASS(QXMocksReferenceAnalyzeViewCellModel);
