/*
 * Only registers the table screen class; it adds nothing to its base.
 */
#include "account/QXUserCenter_AttentionViewController.h"

QD_REGISTER_SCREEN(QXUserCenter_AttentionViewController);
