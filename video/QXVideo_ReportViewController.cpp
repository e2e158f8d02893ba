/*
 * Runs the free-text report form: loading puts the placeholder in the text view, and the form's
 * send hands the typed text with the held comment to onReportWithConent. That shows the
 * indeterminate HUD and sends through videocomments::sendReport with two callbacks, each wrapped
 * by fnd::bindToOwner with this screen. The first, run with the answer, lands the pass and hides
 * the HUD. The second, run for a received report, pops the form.
 */
#include "video/QXVideo_ReportViewController.h"

#include "platform/foundation/OwnerBound.h"
#include "platform/ui/NavigationController.h"
#include "video/QXVideoCommentScreens.h"

QD_REGISTER_SCREEN(QXVideo_ReportViewController);

void QXVideo_ReportViewController::viewDidLoad() {
    QXVideoTextFormViewController::viewDidLoad();
    // commentTextView is held weakly, so the placeholder is set only while the text view still
    // exists.
    if (auto field = commentTextView.lock()) field->setPlaceholder(kPlaceholder);
}

void QXVideo_ReportViewController::submit(const std::string& text, OneSendAtATime::PassPtr pass) {
    onReportWithConent(text, commentModel, std::move(pass));
}

void QXVideo_ReportViewController::onReportWithConent(const std::string& content, const QXCommentModelPtr& comment,
                                                      OneSendAtATime::PassPtr pass) {
    showHUDIndeterminate();
    videocomments::sendReport(self<QXVideo_ReportViewController>(), comment, content,
                              fnd::bindToOwner<>(this,
                                                 [this, pass] {
                                                     // A direct call may come without a pass, so it is
                                                     // landed only when there is one.
                                                     if (pass) pass->land();
                                                     hideHUDIndeterminate();
                                                 }),
                              fnd::bindToOwner<>(this, [this] {
                                  // A form that sits in no navigation controller stays on screen.
                                  if (auto navigation = navigationController())
                                      (void)navigation->popViewControllerAnimated(true);
                              }));
}
