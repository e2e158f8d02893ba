#include "account/YVUserCenterViewController.h"

QD_REGISTER_CLASS(YVUserCenterViewController);
