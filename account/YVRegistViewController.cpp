#include "account/YVRegistViewController.h"

QD_REGISTER_CLASS(YVRegistViewController);
