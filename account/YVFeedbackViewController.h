// The feedback screen, the scene "YVFeedbackViewController" of the
// storyboard "Main", titled "意见反馈". For now the least screen the
// frequently asked questions lead on to; the class lives with the account
// screens because every scene of "Main" must be linked wherever "Main" loads.
#pragma once

#include "platform/ui/ViewController.h"

class YVFeedbackViewController : public ui::ViewController {};
