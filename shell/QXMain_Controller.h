// The tab shell, the first screen: a tab bar over the home feed, the live
// lessons and the user centre. Its tabs come with the shell's own feature.
#pragma once

#include "shell/QXUViewController.h"

class QXMain_Controller : public QXUViewController {};
