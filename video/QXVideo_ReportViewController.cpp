#include "video/QXVideo_ReportViewController.h"

#include "platform/foundation/OwnerBound.h"
#include "platform/ui/NavigationController.h"
#include "video/QXVideoCommentScreens.h"

QD_REGISTER_SCREEN(QXVideo_ReportViewController);

void QXVideo_ReportViewController::viewDidLoad() {
    QXVideoTextFormViewController::viewDidLoad();
    if (auto field = commentTextView.lock()) field->setPlaceholder(kPlaceholder);
}

void QXVideo_ReportViewController::onSubmit(const fnd::ObjectPtr&) {
    if (auto typed = checkedText()) onReportWithConent(*typed, commentModel);
}

void QXVideo_ReportViewController::onReportWithConent(const std::string& content, const QXCommentModelPtr& comment) {
    showHUDIndeterminate();
    videocomments::sendReport(self<QXVideo_ReportViewController>(), comment, content,
                              fnd::bindToOwner<>(this, &QXVideo_ReportViewController::hideHUDIndeterminate),
                              fnd::bindToOwner<>(this, [this] {
                                  if (auto navigation = navigationController())
                                      (void)navigation->popViewControllerAnimated(true);
                              }));
}
