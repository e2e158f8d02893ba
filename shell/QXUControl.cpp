/*
 * Registers the control so that interface descriptions make it with `_init` run.
 */
#include "shell/QXUControl.h"

QD_REGISTER_INIT_CLASS(QXUControl);
