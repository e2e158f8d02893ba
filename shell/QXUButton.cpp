/*
 * Registers the button so that interface descriptions make it with `_init` run.
 */
#include "shell/QXUButton.h"

QD_REGISTER_INIT_CLASS(QXUButton);
