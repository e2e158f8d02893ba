/*
 * Builds one shortcut button lazily from three subviews: a custom button that fills the view and
 * takes the touches, an icon centred near the top, and a caption below it. The touch button's
 * three targets forward to the weakly held bar, which decides every look change. The setters
 * always store the value and update a subview only once show has built it, so they work before or
 * after show.
 */
#include "mocks/bars/QXShortCutButtonSingleView.h"

#include "mocks/bars/QXShortCutLook.h"
#include "platform/ui/Image.h"

QXShortCutButtonSingleView::QXShortCutButtonSingleView(const ui::Rect& frame)
    : ui::View(frame), titleLabelColor_(QXShortCutLook::normalColour()) {}

void QXShortCutButtonSingleView::initWithSelectImageName(const std::string& imageName, const std::string& title,
                                                         long index) {
    currentImageName_ = imageName;
    title_ = title;
    buttonIndex = index;
    // show leaves already-built subviews alone, so later image or caption changes have to go
    // through the setters to reach the screen.
    show();
}

void QXShortCutButtonSingleView::show() {
    const double width = bounds().size.width;
    if (!bottomButton_) {
        bottomButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
        bottomButton_->setFrame(bounds());
        // The identifier is fixed from the title at build time, for example "QXShortCutButton.交卷";
        // setTitle does not change it afterwards.
        bottomButton_->accessibilityIdentifier = "QXShortCutButton." + title_;
        auto me = self<QXShortCutButtonSingleView>();
        bottomButton_->addTarget(me, &QXShortCutButtonSingleView::touchDown, ui::ControlEvent::TouchDown);
        bottomButton_->addTarget(me, &QXShortCutButtonSingleView::touchUpInside, ui::ControlEvent::TouchUpInside);
        // A cancel and a lift outside both reach the same handler, so the bar treats them alike.
        bottomButton_->addTarget(me, &QXShortCutButtonSingleView::touchCancelled,
                                 ui::ControlEvent::TouchCancel | ui::ControlEvent::TouchUpOutside);
        addSubview(bottomButton_);
    }
    if (!buttonImageView_) {
        // Example: a 60-point-wide button places the 24-point icon at x = 18, from y 5 to 29; the
        // 12-point caption starts at y 33.
        buttonImageView_ = std::make_shared<ui::ImageView>(ui::Rect{(width - 24) / 2, 5, 24, 24});
        // bottomButton_ was added first and lies beneath the icon and caption, which take no
        // touches so that touches reach it.
        buttonImageView_->userInteractionEnabled = false;
        buttonImageView_->setImage(ui::Image::imageNamed(currentImageName_));
        // The picture's name tells a script which face the button shows.
        buttonImageView_->accessibilityIdentifier = currentImageName_;
        addSubview(buttonImageView_);
    }
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 33, width, 12});
        titleLabel_->userInteractionEnabled = false;
        titleLabel_->setFont(ui::Font::systemFontOfSize(11));
        titleLabel_->setTextAlignment(ui::TextAlignment::Center);
        titleLabel_->setTextColor(titleLabelColor_);
        titleLabel_->setText(title_);
        addSubview(titleLabel_);
    }
}

void QXShortCutButtonSingleView::setCurrentImageName(const std::string& name) {
    currentImageName_ = name;
    // Before show runs, only the name is stored; show later builds the icon from it.
    if (!buttonImageView_) return;
    buttonImageView_->setImage(ui::Image::imageNamed(name));
    buttonImageView_->accessibilityIdentifier = name;
}

void QXShortCutButtonSingleView::setTitle(const std::string& title) {
    title_ = title;
    if (titleLabel_) titleLabel_->setText(title);
}

void QXShortCutButtonSingleView::setTitleLabelColor(const ui::Color& colour) {
    titleLabelColor_ = colour;
    if (titleLabel_) titleLabel_->setTextColor(colour);
}

void QXShortCutButtonSingleView::touchDown() {
    // With the bar gone, the lock fails and the touch is dropped.
    if (auto bar = delegate.lock()) bar->didTouchDown(*this);
}

void QXShortCutButtonSingleView::touchUpInside() {
    if (auto bar = delegate.lock()) {
        bar->didTouchUpInside(*this);
        // handleTouchEvent runs after didTouchUpInside even when that returns early, as the
        // footer's does for a paused pause button, so every tap still posts.
        bar->handleTouchEvent(buttonIndex);
    }
}

void QXShortCutButtonSingleView::touchCancelled() {
    if (auto bar = delegate.lock()) bar->didCancel(*this);
}
