/*
 * Shows one avatar above a name: each display call makes the round image view and the label only
 * if they do not exist yet, then sets the image from headUrl (with the placeholder) and the name
 * text again, so later changes to either field show on the next call.
 */
#include "live/player/QXSingleIcon.h"

#include "platform/netimage/URLImage.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

QXSingleIcon::QXSingleIcon(const ui::Rect& frame) { setFrame(frame); }

void QXSingleIcon::display() {
    if (!avatar_) {
        ui::Rect rect = frame();
        // Spans the icon's full width and sits at the icon's own frame y; a height of 32 with the
        // corner radius of 16 below makes it a circle.
        avatar_ = std::make_shared<ui::ImageView>(ui::Rect{0, rect.origin.y, rect.size.width, 32});
        avatar_->layer().setCornerRadius(16);
        avatar_->setClipsToBounds(true);
        addSubview(avatar_);
    }
    netimage::setImageWithURL(avatar_, headUrl, ui::Image::imageNamed("默认图_头像"));
    if (!nameLabel_) {
        nameLabel_ = std::make_shared<ui::Label>();
        // Placed 8 points under the 32-point avatar and just as wide.
        nameLabel_->setFrame({0, 40, 32, 12});
        nameLabel_->setFont(ui::Font::systemFontOfSize(10));
        nameLabel_->setTextColor(ui::Color::rgb255(120, 120, 120));
        nameLabel_->setTextAlignment(ui::TextAlignment::Center);
        // At size 10 a four-character name ("欧阳晓明") is wider than the
        // avatar: it is drawn smaller, down to 7.5, rather than cut.
        nameLabel_->setAdjustsFontSizeToFitWidth(true);
        nameLabel_->setMinimumScaleFactor(0.75);
        addSubview(nameLabel_);
    }
    nameLabel_->setText(nickName);
}
