// The base of the newer screens.
#pragma once

#include "shell/QXUScreen.h"

class QXUViewController : public QXUScreen<ui::ViewController> {};
