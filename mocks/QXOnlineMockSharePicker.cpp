/*
 * Shows a share sheet for a dictionary request and keeps the link, title, text and presenting
 * screen it names. The sheet calls back into this picker. A chosen share type removes the sheet
 * and hands these fields to the social proxy with the "shareIcon.png" image, and closing only
 * removes the sheet.
 */
#include "mocks/QXOnlineMockSharePicker.h"

#include "core/QXUMSocialProxy.h"
#include "core/TextFields.h"
#include "core/WQClient.h"
#include "platform/ui/Image.h"

void QXOnlineMockSharePicker::open(const fnd::Value& body) {
    if (!body.isDictionary()) return;
    // A missing entry is no text, never "(null)".
    url_ = textfields::textOrEmpty(body.safeObjectForKey("shareURL"));
    title_ = textfields::textOrEmpty(body.safeObjectForKey("shareTitle"));
    content_ = textfields::textOrEmpty(body.safeObjectForKey("shareContent"));
    presenter_ = body.safeObjectForKey("presentVC").objectAs<ui::ViewController>();
    // A request while the sheet is on show only replaces what is shared.
    if (picker_ && picker_->superview()) return;
    // The picker passes itself as the sheet's delegate, so shareWithType and shareClose come back
    // here.
    picker_ = YVShareView::showOnWindow(std::static_pointer_cast<YVShareViewDelegate>(self<QXOnlineMockSharePicker>()));
}

void QXOnlineMockSharePicker::shareWithType(long type) {
    // The sheet goes first, so when no social proxy is registered the request ends with the sheet
    // gone and nothing shared.
    removePicker();
    auto social = WQClient::getInstance()->retrieveProxyAs<QXUMSocialProxy>("QXUMSocialProxy");
    if (!social) return;
    social->UMShareWithTypeWithCallback(type, presenter_.lock(), url_, title_, ui::Image::imageNamed("shareIcon.png"),
                                        content_, nullptr);
}

void QXOnlineMockSharePicker::shareClose() { removePicker(); }

void QXOnlineMockSharePicker::removePicker() {
    // Without a sheet this does nothing, so a second close or share after removal is harmless.
    if (!picker_) return;
    picker_->removeFromSuperview();
    picker_ = nullptr;
}
