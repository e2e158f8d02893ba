// The one login screen, the scene "YVLoginViewController" of the storyboard
// "Main". Whoever needs a logged-in user pushes it onto the one navigation
// controller; its fields and buttons come with the login feature.
#pragma once

#include "platform/ui/ViewController.h"

class YVLoginViewController : public ui::ViewController {};
