#include "records/YVKaoDianJiangJieViewController.h"

QD_REGISTER_CLASS(YVKaoDianJiangJieViewController);
