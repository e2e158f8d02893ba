/*
 * Lays out one QXSingleIcon per teacher, each found again by its tag or made once, then refilled
 * and redisplayed; the constructor and setArray both run this pass.
 */
#include "live/player/QXTeacherIconView.h"

#include "account/QXUserModel.h"
#include "live/player/QXSingleIcon.h"

QXTeacherIconView::QXTeacherIconView(std::vector<std::shared_ptr<QXUserModel>> teachers)
    : teachers_(std::move(teachers)) {
    executeStrategy();
}

namespace {

// A field the reply left out (or not a text) is no address and no name.
std::string textOf(const fnd::Value& value) { return value.isText() ? value.stringValue() : std::string(); }

}  // namespace

void QXTeacherIconView::setArray(std::vector<std::shared_ptr<QXUserModel>> teachers) {
    teachers_ = std::move(teachers);
    executeStrategy();
}

void QXTeacherIconView::executeStrategy() {
    for (std::size_t i = 0; i < teachers_.size(); ++i) {
        // Icon i is tagged kFirstTag + i and placed at x = 47·i: for the third teacher, i = 2
        // gives tag 10088 and x = 94.
        long tag = kFirstTag + static_cast<long>(i);
        std::shared_ptr<QXSingleIcon> icon;
        for (const auto& subview : subviews()) {
            // If several subviews share the tag, the last one found is used.
            if (subview->tag == tag) icon = std::dynamic_pointer_cast<QXSingleIcon>(subview);
        }
        if (!icon) {
            // The height is taken from the strip's bounds when the icon is made and is not changed
            // afterwards.
            icon = std::make_shared<QXSingleIcon>(ui::Rect{47.0 * double(i), 0, 32, bounds().size.height});
            icon->tag = tag;
            addSubview(icon);
        }
        const auto& teacher = teachers_[i];
        // A null teacher, or a field that is not text, shows an empty address and name.
        icon->setHeadUrl(teacher ? textOf(teacher->headUrl) : "");
        icon->setNickName(teacher ? textOf(teacher->nickName) : "");
        icon->display();
    }
}
