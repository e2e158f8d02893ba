#include "shell/YVKongView.h"

#include "platform/ui/Nib.h"

QD_REGISTER_UI_CLASS(YVKongView);

std::shared_ptr<YVKongView> YVKongView::loadWithText(const std::string& text) {
    auto objects = ui::Nib::loadNibNamed("YVKongView", nullptr);
    auto view = objects.empty() ? nullptr : std::dynamic_pointer_cast<YVKongView>(objects.front());
    if (!view) return nullptr;
    if (auto shown = view->label.lock()) shown->setText(text);
    return view;
}
