// The details of one online mock exam, where a sign-up starts. For now the
// least screen the phone binding returns to (its back button pops to it);
// the details and the sign-up come with the online mock exams.
#pragma once

#include "shell/QXUViewController.h"

class QXOnlineMockDetailsViewController : public QXUViewController {
public:
    void viewDidLoad() override;
};
