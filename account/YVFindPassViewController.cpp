#include "account/YVFindPassViewController.h"

QD_REGISTER_CLASS(YVFindPassViewController);
