/*
 * Registers the class of one paper part's record.
 */
#include "mocks/paper/QXOnlineMockMaterialsModel.h"

QD_REGISTER_CLASS(QXOnlineMockMaterialsModel);
