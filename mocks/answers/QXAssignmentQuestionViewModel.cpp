/*
 * Only registers the tile view model class through QD_REGISTER_CLASS.
 */
#include "mocks/answers/QXAssignmentQuestionViewModel.h"

QD_REGISTER_CLASS(QXAssignmentQuestionViewModel);
