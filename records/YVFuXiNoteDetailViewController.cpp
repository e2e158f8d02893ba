#include "records/YVFuXiNoteDetailViewController.h"

#include "platform/ui/NavigationItem.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_CLASS(YVFuXiNoteDetailViewController);

void YVFuXiNoteDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    title = titleName;
    navigationItem()->title = titleName;
    qxu::showPlaceholderContent(view(), titleName, {{"题目编号", questionId}, {"题型", reqType}});
}
