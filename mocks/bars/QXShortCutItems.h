// What the mocks' shortcut bars share: an item named by its caption (the
// button's identifier "QXShortCutButton.<caption>", which scripts tap) and
// the bar's look — white, grey unlit captions as wide as their items, the lit
// look while a finger is down — with its items sharing the bar's width.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "questions/toolbar/YVButtonBar.h"

struct QXShortCutItems {
    // The item keyed by its caption; `litCaption` "" keeps the caption when lit.
    static YVBarItem item(const std::string& caption, const std::string& icon, const std::string& litIcon,
                          std::function<void()> action, const std::string& litCaption = {});
    // The items across the frame with the shortcut bars' look.
    static std::shared_ptr<YVButtonBar> bar(std::vector<YVBarItem> items, const ui::Rect& frame);
};
