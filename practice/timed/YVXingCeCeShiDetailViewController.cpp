#include "practice/timed/YVXingCeCeShiDetailViewController.h"

QD_REGISTER_CLASS(YVXingCeCeShiDetailViewController);

// The countdown comes with the screen's own feature.
void YVXingCeCeShiDetailViewController::zanting() {}

void YVXingCeCeShiDetailViewController::start() {}
