/*
 * Only registers the scene class, which adds nothing to its base.
 */
#include "account/QXUserAccountSecurityViewController.h"

QD_REGISTER_SCREEN(QXUserAccountSecurityViewController);
