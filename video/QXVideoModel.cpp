#include "video/QXVideoModel.h"

QD_REGISTER_CLASS(QXVideoModel);
