/*
 * Builds the share picker from its nib, lays it over the key window, and forwards taps to the
 * weakly held delegate: a button's tag goes to shareWithType, a background tap to shareClose. The
 * picker never removes itself.
 */
#include "shell/YVShareView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Window.h"

QD_REGISTER_UI_CLASS(YVShareView);

std::shared_ptr<YVShareView> YVShareView::showOnWindow(const std::shared_ptr<YVShareViewDelegate>& delegate) {
    auto objects = ui::Nib::loadNibNamed("YVShareView", nullptr);
    // A nib whose first object is not a picker gives nothing, just as an empty nib does.
    auto picker = objects.empty() ? nullptr : std::dynamic_pointer_cast<YVShareView>(objects.front());
    auto window = ui::Application::sharedApplication()->keyWindow();
    if (!picker || !window) return nullptr;
    picker->delegate = delegate;
    picker->setFrame(window->bounds());
    window->addSubview(picker);
    return picker;
}

void YVShareView::btnClick(const std::shared_ptr<ui::Button>& sender) {
    if (!sender) return;
    if (auto listener = delegate.lock()) listener->shareWithType(sender->tag);
}

void YVShareView::bgControl(const std::shared_ptr<ui::Control>&) {
    if (auto listener = delegate.lock()) listener->shareClose();
}
