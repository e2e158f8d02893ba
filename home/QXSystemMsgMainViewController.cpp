#include "home/QXSystemMsgMainViewController.h"

QD_REGISTER_SCREEN(QXSystemMsgMainViewController);
