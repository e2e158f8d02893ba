// The registration screen, the scene "YVRegistViewController" of the
// storyboard "Main", reached from the login screen by the segue "regist".
// For now an empty screen titled "注册"; its form comes with registration.
#pragma once

#include "platform/ui/ViewController.h"

class YVRegistViewController : public ui::ViewController {};
