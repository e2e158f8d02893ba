/*
 * Registers the feedback screen's class so the storyboard can create it.
 */
#include "account/YVFeedbackViewController.h"

QD_REGISTER_CLASS(YVFeedbackViewController);
