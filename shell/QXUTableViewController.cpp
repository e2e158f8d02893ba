/*
 * Registers the table screen so that it is made with `_init` run.
 */
#include "shell/QXUTableViewController.h"

QD_REGISTER_SCREEN(QXUTableViewController);

void QXUTableViewController::viewDidLoad() {
    QXUScreen::viewDidLoad();
    clearsSelectionOnViewWillAppear = true;
}
