// The mock-exam main screen, made in code (no storyboard) and pushed with
// no setter. For now the least screen titled "模拟考试"; its three list
// pages come with the online mock exams.
#pragma once

#include "platform/ui/ViewController.h"

class QXMocksMainTabViewController : public ui::ViewController {
public:
    void loadView() override;
};
