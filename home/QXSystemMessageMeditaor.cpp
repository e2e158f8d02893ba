#include "home/QXSystemMessageMeditaor.h"

QD_REGISTER_CLASS(QXSystemMessageMeditaor);
