// The base of the newer table screens: rows are deselected when the screen
// comes back.
#pragma once

#include "platform/ui/TableViewController.h"
#include "shell/QXUScreen.h"

class QXUTableViewController : public QXUScreen<ui::TableViewController> {
public:
    void viewDidLoad() override;
};
