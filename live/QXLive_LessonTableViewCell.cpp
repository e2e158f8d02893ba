/*
 * Builds and lays out one lesson row. initWithStyle makes the cell and calls build once. build
 * creates the avatar, three labels and a rating pair, adds each to the content view and keeps only
 * weak references to them. layoutSubviews places them in a fixed grid worked out from the content
 * bounds. setModel fills the texts and the avatar from a lesson each time one is set.
 */
#include "live/QXLive_LessonTableViewCell.h"

#include "platform/netimage/URLImage.h"
#include "platform/ui/Image.h"

QD_REGISTER_CLASS(QXLive_LessonTableViewCell);

namespace {

// Sizes are in points. The text column starts at kLeft + kAvatarSize + kGap = 8 + 50 + 10 = 68.
constexpr double kAvatarSize = 50;
constexpr double kLeft = 8;
constexpr double kGap = 10;
constexpr double kRight = 6;
// The second line starts at kTitleTop + kTitleHeight = 12 + 26 = 38. Below it, the stars sit at 38
// + 18 + 8 = 64 and the rating number at 62.
constexpr double kTitleTop = 12;
constexpr double kTitleHeight = 26;
constexpr double kNameWidth = 60;
constexpr double kLineHeight = 18;
constexpr const char* kAvatarPlaceholder = "默认图_头像";

// Each label gets a clear background, so the cell's own background shows behind the text, and the
// system font at the given size.
std::shared_ptr<ui::Label> label(double fontSize, const ui::Color& colour) {
    auto made = std::make_shared<ui::Label>();
    made->setBackgroundColor(ui::Color::clearColor());
    made->setTextColor(colour);
    made->setFont(ui::Font::systemFontOfSize(fontSize));
    return made;
}

}  // namespace

std::shared_ptr<QXLive_LessonTableViewCell> QXLive_LessonTableViewCell::initWithStyle(
    const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QXLive_LessonTableViewCell>();
    cell->setReuseIdentifier(reuseIdentifier);
    cell->build();
    return cell;
}

void QXLive_LessonTableViewCell::build() {
    auto content = contentView();
    auto avatar = std::make_shared<ui::ImageView>();
    avatar->setBackgroundColor(ui::Color::lightGrayColor());
    // A corner radius of half the side, with clipping, makes the square avatar a circle. The light
    // grey background shows until an image is set.
    avatar->layer().setCornerRadius(kAvatarSize / 2);
    avatar->setClipsToBounds(true);
    content->addSubview(avatar);
    userIconImgV = avatar;

    auto title = label(16, ui::Color::blackColor());
    title->accessibilityIdentifier = "lessonTitle";
    content->addSubview(title);
    lessonTitleLab = title;
    auto name = label(14, ui::Color::lightGrayColor());
    content->addSubview(name);
    userNameLab = name;
    auto time = label(14, ui::Color::lightGrayColor());
    content->addSubview(time);
    lessonTimeLab = time;

    // The stars and the number start with fixed values (3.8 and "3.9") and are hidden at once by
    // setShowRateView(false). setModel never changes them.
    auto rating = std::make_shared<QXRateView>(ui::Rect{0, 0, 80, 14});
    rating->setBackgroundColor(ui::Color::clearColor());
    rating->setMaxRate(5);
    rating->setRate(3.8f);
    content->addSubview(rating);
    startView = rating;
    auto rateText = label(14, ui::Color::rgb255(250, 134, 47));
    rateText->setText("3.9");
    content->addSubview(rateText);
    rateLab = rateText;
    setShowRateView(false);
}

// Frames are recomputed from the content bounds on every layout pass, so a wider row stretches the
// title and time labels. For example, a width of 320 gives a title width of 320 − 6 − 68 = 246,
// and a time label at x 128 with width 246 − 60 = 186.
void QXLive_LessonTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const ui::Rect bounds = contentView()->bounds();
    const double textLeft = kLeft + kAvatarSize + kGap;
    if (auto view = userIconImgV.lock())
        view->setFrame({kLeft, (bounds.height() - kAvatarSize) / 2, kAvatarSize, kAvatarSize});
    if (auto view = lessonTitleLab.lock())
        view->setFrame({textLeft, kTitleTop, bounds.width() - kRight - textLeft, kTitleHeight});
    const double lineTop = kTitleTop + kTitleHeight;
    if (auto view = userNameLab.lock()) view->setFrame({textLeft, lineTop, kNameWidth, kLineHeight});
    if (auto view = lessonTimeLab.lock())
        view->setFrame({textLeft + kNameWidth, lineTop, bounds.width() - kRight - textLeft - kNameWidth, kLineHeight});
    if (auto view = startView.lock()) view->setFrame({textLeft, lineTop + kLineHeight + 8, 80, 14});
    if (auto view = rateLab.lock()) view->setFrame({textLeft + 85, lineTop + kLineHeight + 6, 40, kLineHeight});
}

// The stars and their number are always hidden or shown together. A view that is already gone
// fails its lock and is skipped.
void QXLive_LessonTableViewCell::setShowRateView(bool show) {
    showRateView = show;
    if (auto view = startView.lock()) view->setHidden(!show);
    if (auto view = rateLab.lock()) view->setHidden(!show);
}

// The lesson is stored even when it is null. A null lesson returns early, so a reused cell keeps
// the texts and avatar of its previous lesson.
void QXLive_LessonTableViewCell::setModel(const QXLiveLessonModelPtr& lesson) {
    model = lesson;
    if (!lesson) return;
    const auto& teacher = lesson->userInfo;
    // If the teacher is missing, or the head address is not text, an empty address is passed along
    // with the placeholder image. The same rule gives an empty name below.
    const std::string headUrl = teacher && teacher->headUrl.isText() ? teacher->headUrl.stringValue() : "";
    if (auto view = userIconImgV.lock())
        netimage::setImageWithURL(view, headUrl, ui::Image::imageNamed(kAvatarPlaceholder));
    if (auto view = lessonTitleLab.lock()) view->setText(lesson->lessonTitle);
    if (auto view = userNameLab.lock())
        view->setText(teacher && teacher->nickName.isText() ? teacher->nickName.stringValue() : "");
    // The start time is shown exactly as the server string, without formatting.
    if (auto view = lessonTimeLab.lock()) view->setText(lesson->startTime);
}
