#include "records/YVFuXiNoteDetailViewController.h"

#include "platform/ui/NavigationItem.h"
#include "shell/PlaceholderContent.h"

QD_REGISTER_CLASS(YVFuXiNoteDetailViewController);

void YVFuXiNoteDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (detail && !detail->questionId.isNil()) questionId = detail->questionId.stringValue();
    title = titleName;
    navigationItem()->title = titleName;
    qxu::showPlaceholderContent(view(), titleName, {{"题目编号", questionId}, {"题型", reqType}});
}
