/*
 * Registers YVKaoDianJiangJieViewController with QD_REGISTER_CLASS and defines nothing else.
 */
#include "account/YVKaoDianJiangJieViewController.h"

QD_REGISTER_CLASS(YVKaoDianJiangJieViewController);
