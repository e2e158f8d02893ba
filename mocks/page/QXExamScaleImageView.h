// The full-screen zoom of a stem picture: grey at 0.6 over the whole screen,
// the picture fitted into the screen with its proportions kept and centred;
// a tap anywhere hides it. Made once on the navigation controller's view.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class QXExamScaleImageView : public ui::View {
public:
    static constexpr long kTag = 12377650;

    static std::shared_ptr<QXExamScaleImageView> make(const ui::Rect& frame);

    // The size a picture of `picture` takes on a screen of `screen`: as large
    // as fits, proportions kept; nothing for an empty picture.
    static ui::Size zoomSize(ui::Size picture, ui::Size screen);

    // Shows the picture at the address (the placeholder until it comes).
    void setUrl(const std::string& url);
    // Shows the picture, or the placeholder without one.
    void setImage(const ui::ImagePtr& image);
    void handleViewTap();

    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    ui::Point worldPoint;
    ui::Size localsize;

private:
    void fit(const ui::ImagePtr& image);

    std::shared_ptr<ui::ImageView> imageView_;
};
