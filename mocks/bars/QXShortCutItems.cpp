/*
 * Builds the shortcut bars' items and bar on YVButtonBar. Each item's key, caption and identifier
 * all come from its caption.
 */
#include "mocks/bars/QXShortCutItems.h"

#include "mocks/bars/QXShortCutLook.h"

YVBarItem QXShortCutItems::item(const std::string& caption, const std::string& icon, const std::string& litIcon,
                                std::function<void()> action, const std::string& litCaption) {
    // Two items with the same caption share a key and an identifier.
    return YVBarItem{.key = caption,
                     .icon = icon,
                     .litIcon = litIcon,
                     .caption = caption,
                     .identifier = "QXShortCutButton." + caption,
                     .action = std::move(action),
                     .litCaption = litCaption};
}

std::shared_ptr<YVButtonBar> QXShortCutItems::bar(std::vector<YVBarItem> items, const ui::Rect& frame) {
    auto bar = YVButtonBar::makeAcross(std::move(items), frame);
    bar->setBackgroundColor(ui::Color::whiteColor());
    bar->setUnlitCaptionColour(QXShortCutLook::normalColour());
    // An item shows its lit look only while a finger is down on it.
    bar->setLitWhilePressed(true);
    // A caption has the item's whole width ("错题解析" in a fifth of the screen).
    bar->setCaptionInset(0);
    return bar;
}
