#include "shell/YVRootViewController.h"

QD_REGISTER_CLASS(YVRootViewController);
