/*
 * Shows one picture zoomed over a translucent grey screen. make builds the view with a
 * screen-sized image view and a tap that hides it. setUrl or setImage puts in a picture or the
 * placeholder, and fit sizes and centres the image view by zoomSize. A URL fetch calls fit again,
 * through a completion bound to the view, once the picture arrives.
 */
#include "mocks/page/QXExamScaleImageView.h"

#include <algorithm>

#include "mocks/page/QXBaseExamViewModel.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/netimage/URLImage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<QXExamScaleImageView> QXExamScaleImageView::make(const ui::Rect& frame) {
    auto zoom = std::make_shared<QXExamScaleImageView>();
    zoom->setFrame(frame);
    zoom->tag = kTag;
    zoom->setBackgroundColor(ui::Color::rgba(0.5, 0.5, 0.5, 0.6));
    zoom->imageView_ = std::make_shared<ui::ImageView>(ui::Screen::mainScreen().bounds());
    zoom->addSubview(zoom->imageView_);
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->addTarget(zoom, &QXExamScaleImageView::handleViewTap);
    zoom->addGestureRecognizer(tap);
    zoom->accessibilityIdentifier = "QXExamScaleImageView";
    return zoom;
}

ui::Size QXExamScaleImageView::zoomSize(ui::Size picture, ui::Size screen) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    // The smaller ratio lets both sides fit: a 200×100 picture on a 400×800 screen gets min(2, 8)
    // = 2, so it shows at 400×200.
    const double scale = std::min(screen.width / picture.width, screen.height / picture.height);
    return {picture.width * scale, picture.height * scale};
}

void QXExamScaleImageView::setUrl(const std::string& url) {
    netimage::setImageWithURL(imageView_, url, ui::Image::imageNamed(QXBaseExamViewModel::kPlaceholder),
                              fnd::bindToOwner<const ui::ImagePtr&>(this, &QXExamScaleImageView::fit));
    // Fits the placeholder at once, since the fetch's completion comes later.
    fit(imageView_->image());
}

void QXExamScaleImageView::setImage(const ui::ImagePtr& image) {
    ui::ImagePtr shown = image ? image : ui::Image::imageNamed(QXBaseExamViewModel::kPlaceholder);
    imageView_->setImage(shown);
    fit(shown);
}

void QXExamScaleImageView::fit(const ui::ImagePtr& image) {
    ui::Size screen = ui::Screen::mainScreen().bounds().size;
    ui::Size size = image ? zoomSize(image->size(), screen) : ui::Size{};
    imageView_->setFrame({(screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width, size.height});
}

void QXExamScaleImageView::handleViewTap() { setHidden(true); }
