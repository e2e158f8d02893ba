/*
 * Fills a message row from one message dictionary: its title, its creation time as formatted by
 * the time manager, and a dot that shows only while isRead is zero.
 */
#include "account/messages/YVMessageTableViewCell.h"

#include "core/TextFields.h"
#include "shell/YVTimeManager.h"

QD_REGISTER_UI_CLASS(YVMessageTableViewCell);

void YVMessageTableViewCell::outlets(ui::OutletTable<YVMessageTableViewCell>& table) {
    table.outlet("name", &YVMessageTableViewCell::name)
        .outlet("time", &YVMessageTableViewCell::time)
        .outlet("img", &YVMessageTableViewCell::img);
}

void YVMessageTableViewCell::setMessage(const fnd::Value& message) {
    if (auto label = name.lock()) label->setText(textfields::textOrEmpty(message.safeObjectForKey("title")));
    const fnd::Value created = message.safeObjectForKey("createTime");
    // A missing time leaves the label empty instead of formatting a nil.
    if (auto label = time.lock()) label->setText(created.isNil() ? "" : YVTimeManager::string4WithDate(created));
    // The dot is hidden whenever isRead is nonzero and shown when it is zero.
    if (auto dot = img.lock()) dot->setHidden(message.safeObjectForKey("isRead").integerValue() != 0);
}
