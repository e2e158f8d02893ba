#include "account/YVKaoQuViewController.h"

QD_REGISTER_CLASS(YVKaoQuViewController);
