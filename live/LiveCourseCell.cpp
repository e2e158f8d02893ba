/*
 * Fills the shared card outlets from a course. setModel keeps the course, sets the title and date
 * line, then calls showPrice and showTeachers. Outlets are weak, so a label or view that is gone
 * is skipped. Teachers fill the avatars from the first one up, and the rest stay hidden.
 */
#include "live/LiveCourseCell.h"

#include "live/LiveCourseCard.h"
#include "platform/netimage/URLImage.h"
#include "platform/ui/Image.h"

namespace {

constexpr double kAvatarCornerRadius = 16;
constexpr const char* kAvatarPlaceholder = "默认图_头像";

}  // namespace

void LiveCourseCell::setModel(const QXLiveListModelPtr& course) {
    model = course;
    // A null course is still kept as the model, but the views keep what they showed.
    if (!course) return;
    if (auto label = titleLabel.lock()) label->setText(course->courseTitle);
    if (auto label = detailTitleLabel.lock()) label->setText(livecard::dateLine(*course));
    showPrice(*course);
    showTeachers(*course);
}

void LiveCourseCell::showPrice(const QXLiveListModel& course) {
    const auto price = livecard::price(course);
    if (auto label = priceLabel.lock()) label->setText(price.text);
    // The unit label shows only for a paid price; a free one hides it.
    if (auto label = priceTypeLabel.lock()) label->setHidden(!price.showsUnit);
}

void LiveCourseCell::showTeachers(const QXLiveListModel& course) {
    // Every avatar and name is hidden first, so teachers from an earlier setModel call do not
    // remain.
    for (const auto& weak : iconImageViews) {
        if (auto view = weak.lock()) {
            view->layer().setCornerRadius(kAvatarCornerRadius);
            view->setClipsToBounds(true);
            view->setHidden(true);
        }
    }
    for (const auto& weak : iconTitleViews) {
        if (auto label = weak.lock()) label->setHidden(true);
    }
    // Five teachers and three avatar views show three; a name shows only where a name label exists
    // at that index.
    const std::size_t shown = std::min(course.teacherList.size(), iconImageViews.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& teacher = course.teacherList[i];
        if (auto view = iconImageViews[i].lock()) {
            view->setHidden(false);
            // A headUrl that is not text is passed as an empty address, together with the
            // placeholder image.
            netimage::setImageWithURL(view, teacher->headUrl.isText() ? teacher->headUrl.stringValue() : std::string(),
                                      ui::Image::imageNamed(kAvatarPlaceholder));
        }
        if (i >= iconTitleViews.size()) continue;
        if (auto label = iconTitleViews[i].lock()) {
            label->setHidden(false);
            label->setText(livecard::teacherName(teacher->nickName.isText() ? teacher->nickName.stringValue() : ""));
        }
    }
}
