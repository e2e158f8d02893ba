/*
 * Only registers the answer-sheet group model class through QD_REGISTER_CLASS.
 */
#include "mocks/answers/QXMocksAnswerResultModel.h"

QD_REGISTER_CLASS(QXMocksAnswerResultModel);
