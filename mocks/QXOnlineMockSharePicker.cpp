#include "mocks/QXOnlineMockSharePicker.h"

#include "core/QXUMSocialProxy.h"
#include "core/WQClient.h"
#include "platform/ui/Image.h"

void QXOnlineMockSharePicker::open(const fnd::Value& body) {
    if (!body.isDictionary()) return;
    url_ = body.safeObjectForKey("shareURL").stringValue();
    title_ = body.safeObjectForKey("shareTitle").stringValue();
    content_ = body.safeObjectForKey("shareContent").stringValue();
    presenter_ = body.safeObjectForKey("presentVC").objectAs<ui::ViewController>();
    removePicker();
    picker_ = YVShareView::showOnWindow(std::static_pointer_cast<YVShareViewDelegate>(self<QXOnlineMockSharePicker>()));
}

void QXOnlineMockSharePicker::shareWithType(long type) {
    removePicker();
    auto social = WQClient::getInstance()->retrieveProxyAs<QXUMSocialProxy>("QXUMSocialProxy");
    if (!social) return;
    social->UMShareWithTypeWithCallback(type, presenter_.lock(), url_, title_, ui::Image::imageNamed("shareIcon.png"),
                                        content_, nullptr);
}

void QXOnlineMockSharePicker::shareClose() { removePicker(); }

void QXOnlineMockSharePicker::removePicker() {
    if (!picker_) return;
    picker_->removeFromSuperview();
    picker_ = nullptr;
}
