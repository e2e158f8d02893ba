// The first step of password recovery (account and verification code), the
// scene "YVFindPassViewController" of the storyboard "Main", reached from the
// login screen by the segue "Forget". For now an empty screen titled
// "找回密码"; its form comes with password recovery.
#pragma once

#include "platform/ui/ViewController.h"

class YVFindPassViewController : public ui::ViewController {};
