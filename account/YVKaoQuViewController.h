// The exam-region chooser, the scene "YVKaoQuViewController" of the
// storyboard "Main": the login puts it in place of the login screen when the
// user has chosen no region yet. For now an empty screen titled "选择考区";
// the region lists come with the home feed's regions.
//
// It lives here rather than with the home feed because every screen of
// "Main" must be linked wherever "Main" is loaded, and the login screen is.
#pragma once

#include "platform/ui/ViewController.h"

class YVKaoQuViewController : public ui::ViewController {};
