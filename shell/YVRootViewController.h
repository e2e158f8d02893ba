// The older tile desktop, the other root scene of "Main"; no code reaches it.
#pragma once

#include "platform/ui/ViewController.h"

class YVRootViewController : public ui::ViewController {};
