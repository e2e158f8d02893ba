#include "mocks/paper/QXOnlineMockRemeberModel.h"

QD_REGISTER_CLASS(QXOnlineMockRemeberModel);
