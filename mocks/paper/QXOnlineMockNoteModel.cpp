#include "mocks/paper/QXOnlineMockNoteModel.h"

QD_REGISTER_CLASS(QXOnlineMockNoteModel);
