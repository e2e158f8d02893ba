// The exam-point lessons, the scene "YVKaoDianJiangJieViewController" of the
// storyboard "Main", pushed with no setter. For now the least screen titled
// "考点讲解"; the lesson tree comes with the study records.
#pragma once

#include "platform/ui/ViewController.h"

class YVKaoDianJiangJieViewController : public ui::ViewController {};
