/*
 * Registers the plain screen base so that storyboards and newThis make it with `_init` run.
 */
#include "shell/QXUViewController.h"

QD_REGISTER_SCREEN(QXUViewController);
