/*
 * Sets the title to "纠错" for an error report and "笔记" for a note.
 */
#include "account/YVNotesViewController.h"

#include "platform/ui/OutletTable.h"

QD_REGISTER_UI_CLASS(YVNotesViewController);

void YVNotesViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    title = isCorr ? "纠错" : "笔记";
}
