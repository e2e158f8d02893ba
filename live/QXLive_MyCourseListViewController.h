// The user's own live courses. For now the least screen, reached from the
// live-course list; the list itself comes with the live-lesson feature.
#pragma once

#include "shell/QXUTableViewController.h"

class QXLive_MyCourseListViewController : public QXUTableViewController {
public:
    void viewDidLoad() override;
};
