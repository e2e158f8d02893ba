#include "practice/timed/YVKaoShiDetailViewController.h"

QD_REGISTER_CLASS(YVKaoShiDetailViewController);

// The countdown comes with the screen's own feature.
void YVKaoShiDetailViewController::zanting() {}

void YVKaoShiDetailViewController::start() {}
