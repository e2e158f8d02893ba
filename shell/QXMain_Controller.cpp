#include "shell/QXMain_Controller.h"

QD_REGISTER_SCREEN(QXMain_Controller);
