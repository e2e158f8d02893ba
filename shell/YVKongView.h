// The empty-state view: one centred label on a blank view, shown instead of
// an empty list or a feature not open yet ("内容为空", "系统消息为空", …).
// Made from the nib "YVKongView".
#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/View.h"

class YVKongView : public ui::View {
public:
    using View::View;

    // The view from its nib, showing the text.
    static std::shared_ptr<YVKongView> loadWithText(const std::string& text);

    std::weak_ptr<ui::Label> label;

    static void outlets(ui::OutletTable<YVKongView>& table) { table.outlet("label", &YVKongView::label); }
};
