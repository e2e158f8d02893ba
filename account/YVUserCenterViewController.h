// The profile editor, the scene "YVUserCenterViewController" of the
// storyboard "Main", opened by the user centre's row "个人资料". For now an
// empty screen titled "个人资料"; the profile comes with the profile editor.
#pragma once

#include "platform/ui/ViewController.h"

class YVUserCenterViewController : public ui::ViewController {};
