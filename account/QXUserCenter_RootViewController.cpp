#include "account/QXUserCenter_RootViewController.h"

QD_REGISTER_SCREEN(QXUserCenter_RootViewController);
