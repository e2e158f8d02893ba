#include "account/YVLoginViewController.h"

QD_REGISTER_CLASS(YVLoginViewController);
